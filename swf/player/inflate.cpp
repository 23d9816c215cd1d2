#include <zlib.h>

#include <algorithm>

#include "swf/player/bitmap_decode.h"

namespace tovra::player {

std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> zlib, std::size_t min_size,
                                  std::size_t max_size) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw BitmapError("zlib could not start");
  // Grow the output as data actually arrives, so that a damaged size field costs
  // no more memory than the stream really holds.
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  std::vector<std::uint8_t> out;
  stream.next_in = const_cast<Bytef*>(zlib.data());
  stream.avail_in = static_cast<uInt>(zlib.size());
  int status = Z_OK;
  while (status == Z_OK && out.size() < max_size) {
    std::size_t used = out.size();
    out.resize(std::min(max_size, used + kChunk));
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<uInt>(out.size() - used);
    status = inflate(&stream, Z_NO_FLUSH);
    out.resize(out.size() - stream.avail_out);
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // stream cut short
  }
  inflateEnd(&stream);
  bool damaged = status != Z_OK && status != Z_STREAM_END;
  if (damaged && out.size() < min_size) throw BitmapError("damaged zlib data");
  if (out.size() < min_size) throw BitmapError("zlib data shorter than the bitmap");
  return out;
}

}  // namespace tovra::player
