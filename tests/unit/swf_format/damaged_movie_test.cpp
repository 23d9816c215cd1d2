// A damaged movie gives FormatError, never a crash or a read out of bounds
// (these tests also run under AddressSanitizer in the fuzzing build).
#include <gtest/gtest.h>

#include "fixture_movie.h"
#include "movie_bytes.h"
#include "swf/format/reader.h"
#include "swf/format/writer.h"

namespace tovra::swf {
namespace {

using testing::FixtureMovie;
using testing::Hex;
using testing::MovieAround;

void SetFileLength(std::vector<std::uint8_t>& file, std::size_t length) {
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

std::string ErrorOf(std::span<const std::uint8_t> file) {
  try {
    ReadMovie(file);
  } catch (const FormatError& e) {
    return e.what();
  }
  return "";
}

TEST(DamagedMovie, HeaderProblemsNamed) {
  auto good = WriteMovie(FixtureMovie());
  auto compressed = good;
  compressed[0] = 'C';
  auto foreign = good;
  foreign[1] = 'X';
  auto too_long = good;
  SetFileLength(too_long, good.size() + 1);
  auto too_short = good;
  SetFileLength(too_short, 7);
  EXPECT_EQ(ErrorOf(compressed), "compressed movies are not supported at offset 0");
  EXPECT_EQ(ErrorOf(foreign), "not an SWF file at offset 0");
  EXPECT_NE(ErrorOf(too_long).find("exceeds"), std::string::npos);
  EXPECT_NE(ErrorOf(too_short).find("file length"), std::string::npos);
  EXPECT_NE(ErrorOf(std::span(good).first(5)).find("too short"), std::string::npos);
}

// Every prefix of the movie, with FileLength made to match, ends inside the
// header, a tag header or a record, or before End: each must be refused.
TEST(DamagedMovie, TruncatedAnywhere) {
  auto good = WriteMovie(FixtureMovie());
  for (std::size_t size = 0; size < good.size(); ++size) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + size);
    if (size >= 8) SetFileLength(cut, size);
    EXPECT_THROW(ReadMovie(cut), FormatError) << "cut at " << size;
  }
}

// A tag whose content needs more bytes than its header gives it is refused,
// even though the bytes that follow in the file would complete it.
TEST(DamagedMovie, TagContentOverrunsItsLength) {
  Movie fixture = FixtureMovie();
  for (std::size_t i = 0; i < fixture.tags.size(); ++i) {
    const Tag& tag = fixture.tags[i];
    auto bytes = WriteTag(tag);
    bool long_header = (bytes[0] & 0x3F) == 0x3F;
    std::size_t length = long_header ? bytes[2] | bytes[3] << 8 : bytes[0] & 0x3F;
    if (length == 0) continue;
    if (long_header) {
      bytes[2] = static_cast<std::uint8_t>(length - 1);
      bytes[3] = static_cast<std::uint8_t>((length - 1) >> 8);
    } else {
      bytes[0] = static_cast<std::uint8_t>(bytes[0] - 1);
    }
    auto file = MovieAround(bytes);
    // Raw data tags take any length: their last byte then reads as the next tag.
    bool raw = std::holds_alternative<UnknownTag>(tag.body) ||
               std::holds_alternative<JpegTables>(tag.body) ||
               std::holds_alternative<DefineBits>(tag.body) ||
               std::holds_alternative<DefineBitsJpeg2>(tag.body) ||
               std::holds_alternative<DefineBitsJpeg3>(tag.body) ||
               std::holds_alternative<DefineBitsLossless>(tag.body) ||
               std::holds_alternative<DefineFontInfo>(tag.body);
    if (raw) continue;
    EXPECT_NE(ErrorOf(file), "") << "fixture tag " << i;
  }
}

TEST(DamagedMovie, BadValuesInsideTags) {
  struct Case {
    const char* name;
    const char* hex;  // tags between the header and End
    const char* what;
  };
  const Case cases[] = {
      {"tag length past the file", "BF 00 FF FF 00 00 01 00", "runs past the end"},
      {"unknown fill style", "88 00 01 00 00 01 33 00 00 00", "unknown fill style type 51"},
      {"unknown lossless format", "3F 05 07 00 00 00 01 00 09 01 00 01 00", "format 9"},
      {"JPEG size past its tag", "FF 08 0A 00 00 00 01 00 FF 00 00 00 FF D8 FF D9",
       "runs past its tag"},
      {"glyph offsets out of order", "89 02 01 00 04 00 02 00 00 00 00", "glyph offsets"},
      {"odd first glyph offset", "85 02 01 00 03 00 00", "glyph offset table"},
      {"font2 code table before its glyphs", "0D 0C 01 00 00 00 00 01 00 04 00 02 00 10 00",
       "glyph offsets"},
      {"glyph with new styles", "86 02 01 00 02 00 10 40", "new styles inside a glyph"},
      {"text glyph field too wide", "C7 02 01 00 00 00 21 00 00", "wider than 32"},
      {"action list without end", "04 03 81 02 00 00", "unexpected end"},
      {"action data past its tag", "04 03 81 09 00 00", "unexpected end"},
      {"label without terminator", "C2 0A 41 42", "terminator"},
      {"sprite without End", "C6 09 01 00 01 00 40 00", "without an End"},
      {"kerning past its tag", "13 0C 01 00 80 00 00 00 00 02 00 00 00 00 00 00 00 05 00 01 02",
       "kerning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(ErrorOf(MovieAround(Hex(c.hex))).find(c.what), std::string::npos)
        << ErrorOf(MovieAround(Hex(c.hex)));
  }
}

TEST(DamagedMovie, ErrorsGiveTheOffset) {
  // The tag at offset 13 (just after the smallest header) claims 0xFFFF bytes.
  try {
    ReadMovie(MovieAround(Hex("BF 00 FF FF 00 00")));
    FAIL() << "accepted";
  } catch (const FormatError& e) {
    EXPECT_EQ(e.offset(), 13u);
  }
}

TEST(DamagedMovie, HugeCountsInASmallFileAllocateLittle) {
  // A DefineShape2 claiming 65535 fill styles, and a font claiming 65535 glyphs, in a
  // few bytes: refused when the bytes run out, not by first making room for them all.
  EXPECT_NE(ErrorOf(MovieAround(Hex("86 05 01 00 00 FF FF FF"))), "");
  EXPECT_NE(ErrorOf(MovieAround(Hex("09 0C 01 00 00 00 00 FF FF 00 00"))), "");
}

}  // namespace
}  // namespace tovra::swf
