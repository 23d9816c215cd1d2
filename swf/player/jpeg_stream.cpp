// Making a decodable JPEG stream out of what old SWF files store.
#include <algorithm>

#include "swf/player/bitmap_decode.h"

namespace tovra::player {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kTem = 0x01;
constexpr std::uint8_t kRst0 = 0xD0, kRst7 = 0xD7;
constexpr std::uint8_t kDht = 0xC4, kJpg = 0xC8, kDac = 0xCC;
constexpr std::uint8_t kSof0 = 0xC0, kSof1 = 0xC1, kSof15 = 0xCF;
constexpr std::uint8_t kByteStuffing = 0x00;
constexpr std::size_t kHuffmanCountsSize = 16;  // code counts per length, 1..16 bits
constexpr std::size_t kMaxHuffmanCodes = 256;

bool IsFrameHeader(std::uint8_t marker) {
  return marker >= kSof0 && marker <= kSof15 && marker != kDht && marker != kJpg &&
         marker != kDac;
}

bool HasNoLength(std::uint8_t marker) {
  return marker == kSoi || marker == kEoi || marker == kTem ||
         (marker >= kRst0 && marker <= kRst7);
}

bool IsEoiSoiAt(std::span<const std::uint8_t> d, std::size_t i) {
  return i + 4 <= d.size() && d[i] == kMarkerPrefix && d[i + 1] == kEoi &&
         d[i + 2] == kMarkerPrefix && d[i + 3] == kSoi;
}

std::span<const std::uint8_t> WithoutLeadingEoiSoi(std::span<const std::uint8_t> d) {
  return IsEoiSoiAt(d, 0) ? d.subspan(4) : d;
}

}  // namespace

std::vector<std::uint8_t> CleanJpeg(std::span<const std::uint8_t> jpeg) {
  jpeg = WithoutLeadingEoiSoi(jpeg);
  std::vector<std::uint8_t> out;
  out.reserve(jpeg.size() + 2);
  std::size_t i = 0;
  // Walk the segments up to the frame header; the entropy-coded data after it is
  // copied untouched. A stream we cannot walk is passed on for the decoder to judge.
  while (i + 2 <= jpeg.size() && jpeg[i] == kMarkerPrefix) {
    if (IsEoiSoiAt(jpeg, i)) {
      i += 4;
      continue;
    }
    std::uint8_t marker = jpeg[i + 1];
    if (marker == kMarkerPrefix) {  // fill byte
      out.push_back(jpeg[i++]);
      continue;
    }
    if (IsFrameHeader(marker)) break;
    std::size_t length = 2;
    if (!HasNoLength(marker)) {
      if (i + 4 > jpeg.size()) break;
      length += static_cast<std::size_t>(jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    length = std::min(length, jpeg.size() - i);
    out.insert(out.end(), jpeg.begin() + i, jpeg.begin() + i + length);
    i += length;
  }
  out.insert(out.end(), jpeg.begin() + i, jpeg.end());
  if (out.size() < 2 || out[out.size() - 2] != kMarkerPrefix || out.back() != kEoi) {
    out.push_back(kMarkerPrefix);
    out.push_back(kEoi);
  }
  return out;
}

void CheckJpegForDecoder(std::span<const std::uint8_t> jpeg) {
  bool sequential_frame = false;
  std::size_t i = 0;
  // Every marker of the stream, the entropy-coded data between them skipped.
  while (i + 1 < jpeg.size()) {
    if (jpeg[i] != kMarkerPrefix) {
      ++i;
      continue;
    }
    std::uint8_t marker = jpeg[i + 1];
    if (marker == kMarkerPrefix) {
      ++i;
      continue;
    }
    if (marker == kByteStuffing || HasNoLength(marker)) {
      i += 2;
      continue;
    }
    if (i + 4 > jpeg.size()) break;
    std::size_t length = static_cast<std::size_t>(jpeg[i + 2] << 8 | jpeg[i + 3]);
    std::size_t end = std::min(jpeg.size(), i + 2 + length);
    if (IsFrameHeader(marker)) {
      if (marker != kSof0 && marker != kSof1) {
        throw BitmapError("only sequential JPEG frames are supported");
      }
      sequential_frame = true;
    }
    if (marker == kDht) {
      for (std::size_t t = i + 4; t < end;) {
        std::size_t codes = 0;
        for (std::size_t k = 1; k <= kHuffmanCountsSize && t + k < jpeg.size(); ++k) {
          codes += jpeg[t + k];  // the decoder reads all 16 even past the segment
        }
        if (codes > kMaxHuffmanCodes) throw BitmapError("damaged JPEG Huffman table");
        t += 1 + kHuffmanCountsSize + codes;
      }
    }
    i = std::max(end, i + 2);
  }
  if (!sequential_frame) throw BitmapError("JPEG without a frame header");
}

std::vector<std::uint8_t> JoinJpeg(std::span<const std::uint8_t> tables,
                                   std::span<const std::uint8_t> image) {
  tables = WithoutLeadingEoiSoi(tables);
  image = WithoutLeadingEoiSoi(image);
  // Tables of just SOI+EOI, or none at all, leave the image as it stands.
  if (tables.size() > 4 && tables[tables.size() - 2] == kMarkerPrefix &&
      tables.back() == kEoi) {
    tables = tables.first(tables.size() - 2);
  } else {
    tables = {};
  }
  if (!tables.empty() && image.size() >= 2 && image[0] == kMarkerPrefix && image[1] == kSoi) {
    image = image.subspan(2);
  }
  std::vector<std::uint8_t> joined(tables.begin(), tables.end());
  joined.insert(joined.end(), image.begin(), image.end());
  return CleanJpeg(joined);
}

}  // namespace tovra::player
