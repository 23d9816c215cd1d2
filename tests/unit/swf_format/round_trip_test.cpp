// Whatever the writer writes, the reader gives back unchanged; and reading is
// tolerant where files in the wild differ from what the writer produces.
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

// The first mismatching tag is reported with its offset before the whole movie is compared.
// Rewriting what was read must then reproduce the same bytes.
TEST(FormatRoundTrip, EveryTagKind) {
  Movie movie = FixtureMovie();
  auto bytes = WriteMovie(movie);
  Movie read = ReadMovie(bytes);
  ASSERT_EQ(read.tags.size(), movie.tags.size());
  for (std::size_t i = 0; i < movie.tags.size(); ++i) {
    EXPECT_EQ(read.tags[i], movie.tags[i]) << "tag " << i << " at offset " << read.tags[i].offset;
  }
  EXPECT_EQ(read, movie);
  EXPECT_EQ(WriteMovie(read), bytes);
}

TEST(FormatRoundTrip, LimitsOfCountsAndWidths) {
  DefineShape many;  // 255 styles need the extended count
  many.id = 1;
  many.version = 2;
  many.shape.styles.fills.resize(255);
  // 300 line styles also exceed one byte, so both counts use the extended form.
  many.shape.styles.lines.resize(300);
  StyleChange use;
  use.fill0 = 255;
  use.line = 300;
  many.shape.records.push_back(use);
  many.shape.records.push_back(StraightEdge{1, 1});

  DefineFont2 big;  // glyph data past 64 KiB needs 32-bit offsets
  big.id = 2;
  Shape long_glyph = testing::Glyph(100);
  // 9000 edges alternating ±3000 in x keep the glyph narrow while making its records long. Two
  // such glyphs push the glyph data past 64 KiB.
  std::vector<ShapeRecord> zigzag(9000, StraightEdge{3000, 1});
  for (std::size_t i = 0; i < zigzag.size(); i += 2) zigzag[i] = StraightEdge{-3000, 1};
  long_glyph.records.insert(long_glyph.records.end(), zigzag.begin(), zigzag.end());
  big.glyphs = {long_glyph, long_glyph};
  big.codes = {'a', 'b'};

  DoAction long_action;
  // A 300-byte action body, longer than one byte can count.
  long_action.actions = {{0x96, std::vector<std::uint8_t>(300, 1)}, {action::kStop, {}}};

  for (const Tag& tag : {Tag{many, 0}, Tag{big, 0}, Tag{long_action, 0}}) {
    Movie movie;
    movie.tags = {tag};
    Movie read = ReadMovie(WriteMovie(movie));
    ASSERT_EQ(read.tags.size(), 1u);
    if (auto* font = std::get_if<DefineFont2>(&read.tags[0].body)) {
      // The reader keeps the wide-offsets flag the writer set. It is cleared here because the
      // input font left flags at their default.
      EXPECT_TRUE(font->flags & 0x08) << "wide offsets";
      font->flags = 0;
    }
    EXPECT_EQ(read.tags[0], tag);
  }
}

// The writer refuses each of these. A version-1 shape has 255 fills, which need the extended
// count. An edge of 70000 is too long for the edge fields. New styles appear in a version-1 shape.
// A version-1 PlaceObject carries a move. An UnknownTag has code 0, the code MovieAround uses for
// End. A stop action carries data.
TEST(FormatRoundTrip, WriterRefusesWhatTheFormatCannotHold) {
  DefineShape v1;
  v1.shape.styles.fills.resize(255);
  DefineShape long_edge;
  long_edge.shape.records = {StraightEdge{70000, 0}};
  DefineShape new_styles_in_v1;
  StyleChange change;
  change.new_styles = StyleArrays{};
  new_styles_in_v1.shape.records = {change};
  PlaceObject modify_as_v1;
  modify_as_v1.version = 1;
  modify_as_v1.move = true;
  for (const Tag& tag :
       {Tag{v1, 0}, Tag{long_edge, 0}, Tag{new_styles_in_v1, 0}, Tag{modify_as_v1, 0},
        Tag{UnknownTag{0, {}}, 0}, Tag{DoAction{{{action::kStop, {1}}}}, 0}}) {
    EXPECT_THROW(WriteTag(tag), FormatError);
  }
}

// Forms that this writer does not produce but other tools do.
TEST(FormatRoundTrip, ReaderAcceptsOtherWritersForms) {
  struct Case {
    const char* name;
    const char* hex;
    Tag expected;
  };
  // Only depth and character id are expected: the clip actions that follow are read past, not
  // kept.
  PlaceObject with_clip_actions;
  with_clip_actions.depth = 1;
  with_clip_actions.character_id = 2;
  DefineFont2 named;
  named.id = 1;
  named.name = "Ab";
  DefineFontInfo info_named{3, "Ab", 0x01, {0x263A}};
  DefineSprite with_definition;
  with_definition.id = 9;
  with_definition.frame_count = 1;
  with_definition.tags = {Tag{UnknownTag{9, {1, 2, 3}}, 0}, Tag{ShowFrame{}, 0}};
  // The writer refuses this, but the reader accepts it and gives back the same records.
  DefineShape new_styles_in_v1;
  new_styles_in_v1.id = 1;
  StyleChange change;
  change.new_styles = StyleArrays{};
  new_styles_in_v1.shape.records = {change};
  // Each hex string is one tag's bytes, placed between the header and End by MovieAround.
  const Case cases[] = {
      {"long header on a short body",
       "7F 02 03 00 00 00 FF FF FF",
       {SetBackgroundColor{{255, 255, 255, 255}}, 0}},
      {"clip actions after the fields", "88 06 82 01 00 02 00 01 02 03", {with_clip_actions, 0}},
      {"font name counted with its zero", "0C 0C 01 00 00 00 03 41 62 00 00 00 02 00", {named, 0}},
      {"font info name with zero, wide codes", "49 03 03 00 03 41 62 00 01 3A 26", {info_named, 0}},
      {"definition inside a sprite kept unread",
       "CD 09 09 00 01 00 43 02 01 02 03 40 00 00 00",
       {with_definition, 0}},
      {"new styles in a DefineShape",
       "8B 00 01 00 00 00 00 00 40 00 00 00 00",
       {new_styles_in_v1, 0}},
      {"font without glyphs ending after its count, layout flag set",
       "08 0C 01 00 80 00 01 41 00 00",
       {DefineFont2{1, 0, 0, "A", {}, {}, std::nullopt}, 0}},
      {"data past the end of a tag body skipped",
       "45 01 00 00 03 00 AA",
       {RemoveObject{3, std::uint16_t{0}}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Movie read = ReadMovie(MovieAround(Hex(c.hex)));
    ASSERT_EQ(read.tags.size(), 1u);
    EXPECT_EQ(read.tags[0], c.expected);
  }
}

// Trailing bytes beyond the FileLength in the header are ignored. The movie read must equal a
// fresh fixture.
TEST(FormatRoundTrip, BytesAfterFileLengthAreNotPartOfTheMovie) {
  auto bytes = WriteMovie(FixtureMovie());
  bytes.insert(bytes.end(), {0xDE, 0xAD});
  EXPECT_EQ(ReadMovie(bytes), FixtureMovie());
}

}  // namespace
}  // namespace tovra::swf
