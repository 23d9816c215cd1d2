// Turns the bitmap tags into pixels. A bitmap whose data cannot be decoded throws
// BitmapError; the dictionary turns that into a transparent placeholder so that
// one damaged picture does not stop the whole movie.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "swf/format/types.h"
#include "swf/player/bitmap.h"

namespace tovra::player {

class BitmapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Larger bitmaps are refused before any pixel memory is taken: a damaged header
// must not make us allocate gigabytes. Far above any picture a movie shows.
constexpr std::uint64_t kMaxBitmapPixels = std::uint64_t{1} << 26;

// `tables` is the file's JPEGTables data, if it has one.
Bitmap DecodeDefineBits(const swf::DefineBits& tag, const swf::JpegTables* tables);
Bitmap DecodeJpeg2(const swf::DefineBitsJpeg2& tag);
Bitmap DecodeJpeg3(const swf::DefineBitsJpeg3& tag);
Bitmap DecodeLossless(const swf::DefineBitsLossless& tag);

// The JPEG plumbing, exposed for its tests.
//   CleanJpeg: drops EOI+SOI pairs ahead of the frame header (old tools wrote a
//   stray pair at the start or between the tables and the image) and makes the
//   stream end with EOI.
//   JoinJpeg: one stream from the shared tables and an image that lacks them.
std::vector<std::uint8_t> CleanJpeg(std::span<const std::uint8_t> jpeg);
std::vector<std::uint8_t> JoinJpeg(std::span<const std::uint8_t> tables,
                                   std::span<const std::uint8_t> image);

// Refuses, with BitmapError, what the JPEG decoder would mishandle: a Huffman
// table that claims more than 256 codes (it would write past its tables) and
// anything but a sequential (baseline or extended) frame.
void CheckJpegForDecoder(std::span<const std::uint8_t> jpeg);

// Inflates a zlib stream (RFC 1950), expecting at least `min_size` bytes and
// keeping at most `max_size`; throws BitmapError for a damaged or short stream.
std::vector<std::uint8_t> Inflate(std::span<const std::uint8_t> zlib, std::size_t min_size,
                                  std::size_t max_size);

}  // namespace tovra::player
