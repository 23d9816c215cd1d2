// Cutting a JPEG file into shared tables and image data, and joining them the
// way a player does, must give back the same picture.
#include "tools/movie_builder/jpeg_parts.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <stdexcept>

#include "movie_files.h"
#include "tools/movie_builder/photos.h"

namespace tovra::movie::testing {
namespace {

// The decoded picture as 8-bit RGB triples, row after row.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

// Forces stb_image to three channels and copies the pixels out before freeing stb's buffer. It
// throws with stb's reason when decoding fails, so a bad join fails the test instead of comparing
// empty pictures.
Decoded Decode(const Bytes& jpeg) {
  Decoded d;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(jpeg.data(), static_cast<int>(jpeg.size()), &d.width,
                                          &d.height, &channels, 3);
  if (!pixels) throw std::runtime_error(stbi_failure_reason());
  d.rgb.assign(pixels, pixels + std::size_t(d.width) * d.height * 3);
  stbi_image_free(pixels);
  return d;
}

// Markers of the segments ahead of the scan.
std::vector<std::uint8_t> Markers(const Bytes& jpeg) {
  std::vector<std::uint8_t> markers;
  // Walks the segment headers that follow the two SOI bytes. Each header is FF, a marker, then a
  // big-endian length that counts itself but not the two marker bytes, hence the 2 +. The walk
  // stops at the scan (DA) or at EOI, at a byte that is not FF, or when fewer than four bytes
  // remain.
  for (std::size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xD9;) {
    markers.push_back(jpeg[at + 1]);
    if (jpeg[at + 1] == 0xDA) break;
    at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
  }
  return markers;
}

// The tables part may hold only quantisation (DB) and Huffman (C4) segments, and the image part
// none of them. Both photographs must yield identical tables, since the movie stores a single
// shared copy.
TEST(JpegParts, SharedTablePhotographsRejoinToTheSamePicture) {
  Bytes tables_seen;
  for (const char* name : {"rocket_launch.jpg", "astronaut_face.jpg"}) {
    SCOPED_TRACE(name);
    const Bytes original = ReadFileBytes(std::string(TOVRA_MOVIE_PHOTOS "/") + name);
    const JpegSplit split = SplitJpegTables(original);
    for (std::uint8_t m : Markers(split.tables)) EXPECT_TRUE(m == 0xDB || m == 0xC4) << int(m);
    for (std::uint8_t m : Markers(split.image)) EXPECT_FALSE(m == 0xDB || m == 0xC4) << int(m);
    EXPECT_EQ(split.tables.size() + split.image.size(), original.size() + 4);  // one SOI, one EOI more
    // The first photograph's tables become the reference the second must match.
    if (tables_seen.empty()) tables_seen = split.tables;
    EXPECT_EQ(split.tables, tables_seen) << "tables differ";

    const Decoded want = Decode(original);
    const Decoded got = Decode(JoinJpegTables(split.tables, split.image));
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    // Comparing with EXPECT_TRUE keeps a mismatch from printing both whole pixel vectors.
    EXPECT_TRUE(got.rgb == want.rgb);
  }
}

// Each of the two DefineBits tags, rejoined with the single JPEGTables tag, must decode to exactly
// the pixels of one of the two photographs, in either order.
TEST(JpegParts, MovieCarriesTheTablesAndImagesOfTheCommittedFiles) {
  const auto tables = All<swf::JpegTables>(Movie().tags);
  ASSERT_EQ(tables.size(), 1u);
  std::vector<Decoded> in_movie;
  for (const auto* bits : All<swf::DefineBits>(Movie().tags)) {
    in_movie.push_back(Decode(JoinJpegTables(tables[0]->data, bits->data)));
  }
  ASSERT_EQ(in_movie.size(), 2u);
  const Decoded a = Decode(ReadFileBytes(TOVRA_MOVIE_PHOTOS "/rocket_launch.jpg"));
  const Decoded b = Decode(ReadFileBytes(TOVRA_MOVIE_PHOTOS "/astronaut_face.jpg"));
  EXPECT_TRUE((in_movie[0].rgb == a.rgb && in_movie[1].rgb == b.rgb) ||
              (in_movie[0].rgb == b.rgb && in_movie[1].rgb == a.rgb));
}

// Every damaged input must make both SplitJpegTables and ReadJpegSize throw. The last one is SOI
// followed by a DQT claiming length FFFF with one byte after it. The intact file reading as 320
// wide shows that the failures come from the damage.
TEST(JpegParts, DamagedDataIsRefused) {
  const Bytes good = ReadFileBytes(TOVRA_MOVIE_PHOTOS "/camera.jpg");
  const std::vector<Bytes> damaged{
      {},
      {0xFF, 0xD8},
      Bytes(good.begin() + 2, good.end()),        // no SOI
      Bytes(good.begin(), good.begin() + 40),     // ends inside the headers
      {0xFF, 0xD8, 0xFF, 0xDB, 0xFF, 0xFF, 0x00},  // a segment longer than the data
  };
  for (const Bytes& bytes : damaged) {
    EXPECT_THROW(SplitJpegTables(bytes), std::runtime_error) << bytes.size();
    EXPECT_THROW(ReadJpegSize(bytes), std::runtime_error) << bytes.size();
  }
  EXPECT_EQ(ReadJpegSize(good).width, 320);
}

}  // namespace
}  // namespace tovra::movie::testing
