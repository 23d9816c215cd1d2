// Decoding the bitmap tags into premultiplied pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "movie_fixture.h"
#include "swf/player/bitmap_decode.h"
#include "swf/player/dictionary.h"

namespace tovra::player {
namespace {

using raster::PackPixel;
using Bytes = std::vector<std::uint8_t>;

// Compresses at the best level into a buffer sized by compressBound, then shrinks it to the length
// compress2 reports.
Bytes Zlib(const Bytes& raw) {
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION), Z_OK);
  out.resize(size);
  return out;
}

// Builds a lossless bitmap tag with id 1 whose pixel data is `raw` compressed, so each case states
// its rows uncompressed.
swf::DefineBitsLossless Lossless(bool alpha, std::uint8_t format, std::uint16_t width,
                                 std::uint16_t height, std::uint16_t palette_size,
                                 const Bytes& raw) {
  swf::DefineBitsLossless tag;
  tag.id = 1;
  tag.has_alpha = alpha;
  tag.format = format;
  tag.width = width;
  tag.height = height;
  tag.palette_size = palette_size;
  tag.zlib_data = Zlib(raw);
  return tag;
}

// PackPixel takes alpha, red, green, blue. Palette entries are RGB, or RGBA with alpha. Each row
// of palette indices or 15-bit values is padded to a multiple of 4 bytes; 0xEE marks padding that
// must not show in the pixels.
TEST(LosslessBitmap, DecodesEachFormatWithRowPadding) {
  struct Case {
    const char* what;
    swf::DefineBitsLossless tag;
    std::vector<raster::Pixel> pixels;
  };
  const Case cases[] = {
      {"palette, rows padded to 4 bytes, an index past the palette is transparent",
       Lossless(false, 3, 3, 2, 2,
                {255, 0, 0, /**/ 0, 255, 0,  //
                 0, 1, 0, 0xEE,              //
                 1, 0, 2, 0xEE}),
       {PackPixel(255, 255, 0, 0), PackPixel(255, 0, 255, 0), PackPixel(255, 255, 0, 0),
        PackPixel(255, 0, 255, 0), PackPixel(255, 255, 0, 0), raster::kTransparent}},
      {"15-bit, rows padded to 4 bytes, five bits widened",
       Lossless(false, 4, 1, 2, 0, {0x7C, 0x00, 0xEE, 0xEE, /**/ 0x42, 0x10, 0xEE, 0xEE}),
       {PackPixel(255, 255, 0, 0), PackPixel(255, 132, 132, 132)}},
      {"24-bit, the reserved byte ignored",
       Lossless(false, 5, 2, 1, 0, {0, 10, 20, 30, /**/ 0x55, 40, 50, 60}),
       {PackPixel(255, 10, 20, 30), PackPixel(255, 40, 50, 60)}},
      {"palette with alpha, already premultiplied; colour above alpha held to it",
       Lossless(true, 3, 3, 1, 3,
                {100, 0, 0, 128, /**/ 200, 50, 0, 100, /**/ 0, 0, 0, 0,  //
                 0, 1, 2, 0xEE}),
       {PackPixel(128, 100, 0, 0), PackPixel(100, 100, 50, 0), raster::kTransparent}},
      {"ARGB, already premultiplied",
       Lossless(true, 5, 3, 1, 0, {128, 64, 32, 16, /**/ 0, 0, 0, 0, /**/ 50, 80, 0, 0}),
       {PackPixel(128, 64, 32, 16), raster::kTransparent, PackPixel(50, 50, 0, 0)}},
      {"the last row's padding may be missing",
       Lossless(false, 3, 1, 2, 1, {9, 8, 7, /**/ 0, 0, 0, 0, /**/ 0}),
       {PackPixel(255, 9, 8, 7), PackPixel(255, 9, 8, 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap bitmap = DecodeLossless(c.tag);
    EXPECT_EQ(bitmap.width, c.tag.width);
    EXPECT_EQ(bitmap.height, c.tag.height);
    EXPECT_EQ(bitmap.pixels, c.pixels);
  }
}

TEST(LosslessBitmap, RefusesDamagedData) {
  // A 2 x 2 24-bit bitmap needs 16 bytes, so the 12-byte case is one pixel short. Each case must
  // throw BitmapError instead of producing a bitmap.
  swf::DefineBitsLossless damaged_zlib = Lossless(false, 5, 2, 2, 0, {});
  damaged_zlib.zlib_data = {0x78, 0x9C, 0xFF, 0xFF, 0x00};  // a block of the reserved type
  const swf::DefineBitsLossless cases[] = {
      damaged_zlib,
      Lossless(false, 5, 2, 2, 0, Bytes(12, 7)),       // a pixel short
      Lossless(true, 4, 1, 1, 0, Bytes(4, 7)),         // 15-bit has no alpha variant
      Lossless(false, 7, 1, 1, 0, Bytes(4, 7)),        // no such format
      Lossless(false, 5, 0, 1, 0, {}),                 // no pixels
      Lossless(false, 5, 65535, 65535, 0, Bytes(16)),  // refused before allocating
  };
  for (const auto& tag : cases) {
    EXPECT_THROW(DecodeLossless(tag), BitmapError) << int(tag.format) << " " << tag.width;
  }
}

// Paths are relative to the working directory. A missing file records a failure and yields empty
// bytes, since reading a failed stream gives an empty range.
Bytes ReadFixture(const char* name) {
  std::ifstream file(std::string("tests/unit/swf_player/fixtures/") + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Splits a complete JPEG the way old tools stored it: the quantisation and Huffman
// tables in one SOI..EOI block, the frame and scan in another.
std::pair<Bytes, Bytes> SplitTables(const Bytes& jpeg) {
  // Starts after the SOI marker. Each segment spans its 2 marker bytes plus its big-endian length,
  // which counts its own 2 bytes. DQT (0xDB) and DHT (0xC4) segments go to the tables and the rest
  // to the image, until the scan marker (0xDA). From there everything, including the final EOI,
  // goes to the image.
  Bytes tables = {0xFF, 0xD8}, image = {0xFF, 0xD8};
  std::size_t i = 2;
  while (jpeg[i + 1] != 0xDA) {  // up to the scan
    std::size_t length = 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
    bool is_table = jpeg[i + 1] == 0xDB || jpeg[i + 1] == 0xC4;
    Bytes& to = is_table ? tables : image;
    to.insert(to.end(), jpeg.begin() + i, jpeg.begin() + i + length);
    i += length;
  }
  image.insert(image.end(), jpeg.begin() + i, jpeg.end());
  tables.insert(tables.end(), {0xFF, 0xD9});
  return {tables, image};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// An end-of-image marker followed by start-of-image, the stray pair the decoder must tolerate
// ahead of a stream.
const Bytes kEoiSoi = {0xFF, 0xD9, 0xFF, 0xD8};

class JpegBitmap : public ::testing::Test {
 protected:
  // jpeg_ is declared ahead of plain_, so it is initialised first; plain_ is decoded from it.
  const Bytes jpeg_ = ReadFixture("two_colours.jpg");  // 16 x 8: red left, blue right
  // The image decoded from the untouched file, the reference every other case must match pixel for
  // pixel.
  const Bitmap plain_ = DecodeJpeg2({1, jpeg_});
};

TEST_F(JpegBitmap, DecodesOpaquePixels) {
  ASSERT_EQ(plain_.width, 16);
  ASSERT_EQ(plain_.height, 8);
  // JPEG is lossy, so channels only need to fall within 16 of the expected colour, but alpha must
  // be exactly 255.
  auto near = [](raster::Pixel p, int r, int g, int b) {
    constexpr int kJpegTolerance = 16;
    return raster::AlphaOf(p) == 255 && std::abs(raster::RedOf(p) - r) <= kJpegTolerance &&
           std::abs(raster::GreenOf(p) - g) <= kJpegTolerance &&
           std::abs(raster::BlueOf(p) - b) <= kJpegTolerance;
  };
  EXPECT_TRUE(near(plain_.At(1, 3), 220, 30, 30));
  EXPECT_TRUE(near(plain_.At(14, 3), 30, 30, 220));
}

TEST_F(JpegBitmap, SharedTablesAndStrayEoiSoiPairsGiveTheSameImage) {
  auto [tables, image] = SplitTables(jpeg_);
  ASSERT_LT(tables.size(), jpeg_.size());
  struct Case {
    const char* what;
    Bitmap bitmap;
  };
  // Both table blocks carry their own SOI..EOI framing. The shared one adds a stray pair ahead;
  // the empty one holds no tables, so the image must use those inside its own stream.
  const swf::JpegTables shared{Concat({kEoiSoi, tables})};
  const swf::JpegTables empty{{0xFF, 0xD8, 0xFF, 0xD9}};
  const Case cases[] = {
      {"stray pair ahead of a complete stream", DecodeJpeg2({1, Concat({kEoiSoi, jpeg_})})},
      {"tables and image as two streams in one tag", DecodeJpeg2({1, Concat({tables, image})})},
      {"the same, with a stray pair ahead",
       DecodeJpeg2({1, Concat({kEoiSoi, tables, image})})},
      {"image using the file's tables, both with a stray pair ahead",
       DecodeDefineBits({1, Concat({kEoiSoi, image})}, &shared)},
      {"image using empty tables holds its own",
       DecodeDefineBits({1, jpeg_}, &empty)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.bitmap.width, plain_.width);
    EXPECT_EQ(c.bitmap.pixels, plain_.pixels);
  }
}

TEST_F(JpegBitmap, AlphaFromZlibHoldsColoursToAlpha) {
  // The alpha plane is one byte per pixel, row by row. 3 * 16 + 1 is pixel (1, 3) on the red half
  // and 3 * 16 + 14 is (14, 3) on the blue half.
  Bytes alpha(16 * 8, 255);
  alpha[3 * 16 + 1] = 128;
  alpha[3 * 16 + 14] = 0;
  Bitmap bitmap = DecodeJpeg3({1, jpeg_, Zlib(alpha)});
  raster::Pixel half = bitmap.At(1, 3), opaque = plain_.At(1, 3);
  EXPECT_EQ(raster::AlphaOf(half), 128);
  // Red near 220 exceeds alpha 128 and is held to 128. Green near 30 is already below it.
  EXPECT_EQ(raster::RedOf(half), 128) << "red above alpha is held to it";
  EXPECT_EQ(raster::GreenOf(half), raster::GreenOf(opaque)) << "green below alpha stays";
  EXPECT_EQ(bitmap.At(14, 3), raster::kTransparent);
  EXPECT_EQ(bitmap.At(0, 0), plain_.At(0, 0));

  // An alpha plane one byte short of width * height must be refused.
  EXPECT_THROW(DecodeJpeg3({1, jpeg_, Zlib(Bytes(16 * 8 - 1, 255))}), BitmapError);
}

// The offset of the first segment with this marker.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker) {
  // Scans byte by byte for 0xFF followed by the marker rather than walking segments. If none is
  // found, it records a failure and returns 0.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
  }
  ADD_FAILURE() << "no marker " << int(marker);
  return 0;
}

TEST_F(JpegBitmap, RefusesDamagedStreams) {
  Bytes huge = jpeg_;  // the frame header claims 65535 x 65535
  // In the frame header, 5 bytes past the marker (2 marker, 2 length, 1 precision) are the 2-byte
  // height and width. Filling 4 bytes with 0xFF claims 65535 x 65535.
  std::fill_n(huge.begin() + FindMarker(jpeg_, 0xC0) + 5, 4, 0xFF);
  Bytes too_many_codes = jpeg_;  // the decoder would write past its Huffman tables
  // In the Huffman segment, 5 bytes past the marker start the 16 code counts. All 0xFF claim far
  // more codes than the table holds.
  std::fill_n(too_many_codes.begin() + FindMarker(jpeg_, 0xC4) + 5, 16, 0xFF);
  Bytes progressive = jpeg_;
  // Turning the baseline frame marker into 0xC2 makes the stream progressive, which must be
  // refused.
  progressive[FindMarker(jpeg_, 0xC0) + 1] = 0xC2;
  const Bytes cases[] = {
      Bytes(jpeg_.begin(), jpeg_.begin() + 40), {}, huge, too_many_codes, progressive,
  };
  for (const Bytes& data : cases) {
    EXPECT_THROW(DecodeJpeg2({1, data}), BitmapError);
  }
}

// A 4 x 4 24-bit bitmap with only 3 bytes of data fails to decode. The dictionary keeps id 5 as a
// 1 x 1 transparent bitmap and records one warning naming it.
TEST(Dictionary, DamagedBitmapBecomesATransparentPixelWithAWarning) {
  swf::DefineBitsLossless bad = Lossless(false, 5, 4, 4, 0, Bytes(3));
  bad.id = 5;
  swf::Movie movie = testing::MovieOf({testing::TagOf(bad)}, {{}});
  Dictionary dictionary(movie);
  const Bitmap* bitmap = dictionary.FindBitmap(5);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 1);
  EXPECT_EQ(bitmap->pixels, std::vector<raster::Pixel>{raster::kTransparent});
  ASSERT_EQ(dictionary.warnings().size(), 1u);
  EXPECT_NE(dictionary.warnings()[0].find("bitmap 5"), std::string::npos);
}

}  // namespace
}  // namespace tovra::player
