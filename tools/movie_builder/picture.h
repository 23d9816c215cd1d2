// The lossless picture: a committed PNG with a palette and transparency, stored
// as DefineBitsLossless2 format 3 (premultiplied RGBA palette, one index a pixel,
// rows padded to 4 bytes, zlib).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "swf/format/types.h"

namespace tovra::movie {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<swf::Rgba> palette;      // straight (not premultiplied) colours
  std::vector<std::uint8_t> indices;   // width * height, row by row
};

// Throws when the file is not an 8-bit palette PNG.
IndexedPicture ReadIndexedPng(const std::filesystem::path& path);

swf::DefineBitsLossless LosslessTag(const IndexedPicture& picture, std::uint16_t id);

}  // namespace tovra::movie
