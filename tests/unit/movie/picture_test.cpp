// The lossless picture's storage: premultiplied palette, rows padded to four
// bytes, one zlib stream.
#include "tools/movie_builder/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tovra::movie {
namespace {

TEST(LosslessTag, PremultipliesThePaletteAndPadsRows) {
  IndexedPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.palette = {{200, 100, 50, 255}, {200, 100, 50, 128}, {90, 80, 70, 0}};
  picture.indices = {0, 1, 2, 2, 1, 0};
  const swf::DefineBitsLossless tag = LosslessTag(picture, 42);
  EXPECT_EQ(tag.id, 42);
  EXPECT_TRUE(tag.has_alpha);
  EXPECT_EQ(tag.format, 3);
  EXPECT_EQ(tag.width, 3);
  EXPECT_EQ(tag.height, 2);
  EXPECT_EQ(tag.palette_size, 3);

  std::vector<std::uint8_t> raw(64);
  uLongf size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &size, tag.zlib_data.data(), tag.zlib_data.size()), Z_OK);
  raw.resize(size);
  const std::vector<std::uint8_t> expected{
      200, 100, 50, 255,  // opaque: unchanged
      100, 50, 25, 128,   // half: colours halved, rounded
      0, 0, 0, 0,         // transparent: black
      0, 1, 2, 0,         // row 1, padded to 4 bytes
      2, 1, 0, 0,         // row 2
  };
  EXPECT_EQ(raw, expected);
}

TEST(ReadIndexedPng, RefusesMissingFiles) {
  EXPECT_THROW(ReadIndexedPng("/nonexistent/picture.png"), std::runtime_error);
}

}  // namespace
}  // namespace tovra::movie
