// Known encodings, each checked in both directions: the writer must produce the
// bytes exactly, and the reader must give back the structure.
#include <gtest/gtest.h>

#include "movie_bytes.h"
#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/reader.h"
#include "swf/format/records.h"
#include "swf/format/writer.h"

namespace tovra::swf {
namespace {

using testing::Hex;
using testing::MovieAround;

// A 550 x 400 stage, white, with a red 100 x 50 pixel rectangle placed at depth 1.
Movie RedRectangleMovie() {
  // The frame size is in twips, 20 to the pixel: 11000 x 8000 gives the 550 x 400 stage. The frame
  // rate is 8.8 fixed point, so 12 << 8 is 12 frames per second.
  Movie movie;
  movie.version = 5;
  movie.frame_size = {0, 11000, 0, 8000};
  movie.frame_rate = 12 << 8;
  movie.frame_count = 1;
  movie.tags.push_back({SetBackgroundColor{{255, 255, 255}}});
  DefineShape shape;
  shape.id = 1;
  shape.version = 1;
  // The bounds 2000..4000 by 2000..3000 twips give the 100 x 50 pixel rectangle. The edges below
  // start at (2000, 2000) and sum to zero, closing it.
  shape.bounds = {2000, 4000, 2000, 3000};
  FillStyle red;
  red.color = {255, 0, 0};
  shape.shape.styles.fills.push_back(red);
  StyleChange start;
  start.move_to = std::array<Twips, 2>{2000, 2000};
  start.fill1 = 1;
  shape.shape.records = {start, StraightEdge{2000, 0}, StraightEdge{0, 1000},
                         StraightEdge{-2000, 0}, StraightEdge{0, -1000}};
  movie.tags.push_back({shape});
  PlaceObject place;
  place.depth = 1;
  place.character_id = 1;
  // A translation of 1000 by 500 twips, that is 50 by 25 pixels, with no scale or rotation.
  place.matrix = Matrix{.tx = 1000, .ty = 500};
  movie.tags.push_back({place});
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

// The header takes 21 bytes: 8 for signature, version and length, 9 for the rectangle, 2 for the
// rate and 2 for the frame count. So the first tag starts at 0x15. The background tag is 5 bytes
// (to 0x1A), the shape 34 (to 0x3C), the placement 11 (to 0x47), and ShowFrame 2. The last two
// zero bytes reach 75 but are not one of the 4 tags read.
TEST(FormatVectors, CompleteSeventyFiveByteMovie) {
  auto bytes =
      Hex("46 57 53 05 4B 00 00 00 78 00 05 5F 00 00 0F A0"
          "00 00 0C 01 00 43 02 FF FF FF A0 00 01 00 69 F4"
          "1F 40 7D 05 DC 00 01 00 FF 00 00 00 10 15 8F A0"
          "FA 1E 87 D0 E5 7D 1D 10 61 CB 06 00 89 06 06 01"
          "00 01 00 16 FA 0F A0 40 00 00 00");
  ASSERT_EQ(bytes.size(), 75u);
  EXPECT_EQ(WriteMovie(RedRectangleMovie()), bytes);
  Movie read = ReadMovie(bytes);
  EXPECT_EQ(read, RedRectangleMovie());
  // Offsets of the tag headers as they stand in the file.
  ASSERT_EQ(read.tags.size(), 4u);
  EXPECT_EQ(read.tags[0].offset, 0x15u);
  EXPECT_EQ(read.tags[1].offset, 0x1Au);
  EXPECT_EQ(read.tags[2].offset, 0x3Cu);
  EXPECT_EQ(read.tags[3].offset, 0x47u);
}

// One tag vector: the expected bytes include the tag header, so header form and length are checked
// with the body.
struct TagVector {
  const char* name;
  const char* hex;  // the whole tag, header included
  Tag tag;
};

std::vector<TagVector> TagVectors() {
  PlaceObject faded;
  faded.depth = 2;
  faded.character_id = 5;
  // 64225 / 65536 is about 0.98 for both scales. The translation is 4800 by 4020 twips.
  faded.matrix = Matrix{.a = 64225 / 65536.0, .d = 64225 / 65536.0, .tx = 4800, .ty = 4020};
  // An alpha multiplier of 82 out of 256 is the 32 % opacity in the vector's name.
  faded.color_transform = ColorTransform{.mult = {256, 256, 256, 82}};

  DoAction rewind;
  // GotoFrame carries a 2-byte little-endian frame index (0 here). Play carries no payload.
  rewind.actions = {{action::kGotoFrame, {0, 0}}, {action::kPlay, {}}};

  // A 4-byte body would fit a short header, yet the vector expects the long form with a 32-bit
  // length of 6.
  DefineBitsJpeg2 tiny_jpeg{7, {0xFF, 0xD8, 0xFF, 0xD9}};

  return {
      {"PlaceObject2 at 32 % opacity, scaled 0.98",
       "95 06 0E 02 00 05 00 C5 F5 C2 FA E1 39 2C 03 ED 00 69 00 40 10 01 48",
       {faded}},
      {"DoAction GotoFrame 0 then Play", "07 03 81 02 00 00 00 06 00", {rewind}},
      {"SetBackgroundColor", "43 02 FF FF FF", {SetBackgroundColor{{255, 255, 255}}}},
      {"ShowFrame", "40 00", {ShowFrame{}}},
      {"RemoveObject2", "02 07 03 00", {RemoveObject{3, std::nullopt}}},
      {"bitmap tags always take the long header",
       "7F 05 06 00 00 00 07 00 FF D8 FF D9",
       {tiny_jpeg}},
  };
}

// Each tag is written on its own, then read back wrapped in a minimal movie by MovieAround.
// Exactly that one tag must come out, equal to the source.
TEST(FormatVectors, Tags) {
  for (const TagVector& v : TagVectors()) {
    SCOPED_TRACE(v.name);
    auto bytes = Hex(v.hex);
    EXPECT_EQ(WriteTag(v.tag), bytes);
    Movie read = ReadMovie(MovieAround(bytes));
    ASSERT_EQ(read.tags.size(), 1u);
    EXPECT_EQ(read.tags[0], v.tag);
  }
}

// The 16-bit header holds the code in its top 10 bits and the length in its low 6. A length field
// of 0x3F means a 32-bit length follows. A 62-byte body fits the short form; 63 would equal that
// marker, so it must go long.
TEST(FormatVectors, HeaderFormChangesAfterSixtyTwoBytes) {
  // FrameLabel (code 43): a name of n characters makes a body of n + 1 bytes.
  for (std::size_t body : {62u, 63u}) {
    SCOPED_TRACE(body);
    // The label of body - 1 characters plus its terminator makes exactly `body` bytes.
    Tag label{FrameLabel{std::string(body - 1, 'x')}, 0};
    auto bytes = WriteTag(label);
    bool long_form = body > 62;
    ASSERT_EQ(bytes.size(), body + (long_form ? 6 : 2));
    std::uint16_t head = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    EXPECT_EQ(head >> 6, 43);
    EXPECT_EQ(head & 0x3Fu, long_form ? 0x3Fu : body);
    if (long_form) {
      // Only the low byte of the 32-bit length is checked, enough for a body of 63.
      EXPECT_EQ(bytes[2], body);
    }
    EXPECT_EQ(ReadMovie(MovieAround(bytes)).tags.at(0), label);
  }
}

// Since a and d differ from the identity's 1, the scale part must be present (the leading 1 bit)
// and hold zeros. Leaving it out would read back as a scale of 1.
TEST(FormatVectors, QuarterTurnMatrixNeedsZeroScale) {
  auto bytes = Hex("84 C9 00 00 C0 00 1C D8 E1 F1 80");
  Matrix turn{.a = 0, .b = 1, .c = -1, .d = 0, .tx = 6940, .ty = 3980};
  BitWriter out;
  WriteMatrix(out, turn);
  EXPECT_EQ(out.Bytes(), bytes);
  BitReader in(bytes, 0);
  EXPECT_EQ(ReadMatrix(in), turn);
  EXPECT_TRUE(in.AtEnd());
}

TEST(FormatVectors, IdentityMatrixIsOneZeroByte) {
  BitWriter out;
  WriteMatrix(out, Matrix{});
  // With no scale or rotation and a zero translation, only a few flag and width bits are written,
  // and they pad to one zero byte.
  EXPECT_EQ(out.Bytes(), Hex("00"));
}

TEST(FormatVectors, GreenColorTransformWithAlpha) {
  auto bytes = Hex("E8 00 40 00 04 00 00 F3 40 0E 8C");
  ColorTransform green{.mult = {0, 256, 0, 256}, .add = {0, -51, 0, -93}};
  BitWriter out;
  WriteColorTransform(out, green, true);
  EXPECT_EQ(out.Bytes(), bytes);
  BitReader in(bytes, 0);
  EXPECT_EQ(ReadColorTransform(in, true), green);
  EXPECT_TRUE(in.AtEnd());
}

TEST(FormatVectors, StageRect) {
  // The first 5 bits give a field width of 15, since 0x78 >> 3 = 15. Then four 15-bit signed
  // values follow: 5 + 60 = 65 bits, which pad to 9 bytes. 11000 needs 14 magnitude bits plus a
  // sign.
  auto bytes = Hex("78 00 05 5F 00 00 0F A0 00");
  Rect stage{0, 11000, 0, 8000};
  BitWriter out;
  WriteRect(out, stage);
  EXPECT_EQ(out.Bytes(), bytes);
  BitReader in(bytes, 0);
  EXPECT_EQ(ReadRect(in), stage);
}

TEST(FormatVectors, SignedWidths) {
  struct Case {
    std::int32_t value;
    int bits;
  };
  for (Case c : {Case{0, 0},
                 {35, 7},
                 {-1, 1},
                 {2000, 12},
                 {4000, 13},
                 {-2000, 12},
                 {65536, 18},
                 {64225, 17},
                 {-65536, 17},
                 {INT32_MIN, 32},
                 {INT32_MAX, 32}}) {
    // The widths include the sign bit: 35 is 100011, 6 bits + 1 = 7. A negative power of two needs
    // one bit fewer than its positive (-65536 takes 17, 65536 takes 18), and 0 takes no bits at
    // all.
    EXPECT_EQ(SignedBits(c.value), c.bits) << c.value;
  }
}

TEST(FormatVectors, BitFieldsSpanBytesWithoutSwapping) {
  // 0xABCDE as UB[20] after a 3-bit field: 101 1010 1011 1100 1101 1110 + 1 pad bit.
  BitWriter out;
  // Fields are packed most significant bit first with no gap, 3 + 20 = 23 bits, padded with one
  // zero bit to 3 bytes.
  out.WriteUB(5, 3);
  out.WriteUB(0xABCDE, 20);
  EXPECT_EQ(out.Bytes(), Hex("B5 79 BC"));
  BitReader in(out.Bytes(), 0);
  EXPECT_EQ(in.ReadUB(3), 5u);
  EXPECT_EQ(in.ReadUB(20), 0xABCDEu);
  // A zero-width read must give 0 without needing any bits.
  EXPECT_EQ(in.ReadSB(0), 0);
}

}  // namespace
}  // namespace tovra::swf
