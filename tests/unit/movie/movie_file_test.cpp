// The built movie read back with the format reader: the header, which tags it is
// made of, the sprites' frame counts, the one action, and the main frame's
// placements.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "movie_files.h"

namespace tovra::movie::testing {
namespace {

// The first eight bytes are the uncompressed "FWS" signature, version 5, and the file length as a
// little-endian 32-bit number, which must equal the real size.
TEST(MovieFile, HeaderIsAnUncompressedVersion5MovieOfTheRealLength) {
  const Bytes& bytes = MovieBytes();
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "FWS");
  EXPECT_EQ(bytes[3], 5);
  // The top byte is widened to uint32 before the 24-bit shift, because a byte of 128 or more
  // shifted that far would overflow a promoted int.
  const std::uint32_t length = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24;
  EXPECT_EQ(length, bytes.size());

  const swf::Movie& movie = Movie();
  EXPECT_EQ(movie.version, 5);
  EXPECT_EQ(movie.frame_size, (swf::Rect{0, 11000, 0, 8000}));
  // The frame rate is 8.8 fixed point, so 12 << 8 means 12 frames per second.
  EXPECT_EQ(movie.frame_rate, 12 << 8);
  EXPECT_EQ(movie.frame_count, 1);
  const auto backgrounds = All<swf::SetBackgroundColor>(movie.tags);
  ASSERT_EQ(backgrounds.size(), 1u);
  EXPECT_EQ(backgrounds[0]->color, (swf::Rgba{255, 255, 255, 255}));
}

// What each tag is, by name, so that a wrong inventory reads plainly.
std::string KindOf(const swf::Tag& tag) {
  // Visits the tag's variant and returns the type's name. Versioned kinds get their version
  // appended, so a version-1 shape is "DefineShape1" and a lossless bitmap with alpha is
  // "DefineBitsLossless2". Unknown tags show as "code N", and any other type as "other", so a
  // surprise tag still shows in the count map.
  return std::visit(
      [](const auto& body) -> std::string {
        using T = std::decay_t<decltype(body)>;
        if constexpr (std::is_same_v<T, swf::SetBackgroundColor>) return "SetBackgroundColor";
        else if constexpr (std::is_same_v<T, swf::DefineShape>) return std::string("DefineShape") + std::to_string(body.version);
        else if constexpr (std::is_same_v<T, swf::JpegTables>) return "JPEGTables";
        else if constexpr (std::is_same_v<T, swf::DefineBits>) return "DefineBits";
        else if constexpr (std::is_same_v<T, swf::DefineBitsJpeg2>) return "DefineBitsJPEG2";
        else if constexpr (std::is_same_v<T, swf::DefineBitsLossless>)
          return body.has_alpha ? "DefineBitsLossless2" : "DefineBitsLossless";
        else if constexpr (std::is_same_v<T, swf::DefineFont>) return "DefineFont";
        else if constexpr (std::is_same_v<T, swf::DefineFontInfo>) return "DefineFontInfo";
        else if constexpr (std::is_same_v<T, swf::DefineText>) return std::string("DefineText") + std::to_string(body.version);
        else if constexpr (std::is_same_v<T, swf::DefineSprite>) return "DefineSprite";
        else if constexpr (std::is_same_v<T, swf::PlaceObject>) return std::string("PlaceObject") + std::to_string(body.version);
        else if constexpr (std::is_same_v<T, swf::RemoveObject>) return "RemoveObject";
        else if constexpr (std::is_same_v<T, swf::ShowFrame>) return "ShowFrame";
        else if constexpr (std::is_same_v<T, swf::DoAction>) return "DoAction";
        else if constexpr (std::is_same_v<T, swf::UnknownTag>) return std::string("code ") + std::to_string(body.code);
        else return "other";
      },
      tag.body);
}

// Counting by name and comparing whole maps reports missing, extra and unexpected kinds in one
// failure message.
TEST(MovieFile, TopLevelHoldsExactlyTheDescribedDefinitionsAndOneFrame) {
  std::map<std::string, int> counts;
  for (const swf::Tag& tag : Movie().tags) ++counts[KindOf(tag)];
  const std::map<std::string, int> expected{
      {"SetBackgroundColor", 1}, {"JPEGTables", 1},   {"DefineBits", 2},
      {"DefineBitsJPEG2", 7},    {"DefineBitsLossless2", 1},
      {"DefineShape1", 8},       {"DefineFont", 2},   {"DefineFontInfo", 2},
      {"DefineText1", 2},        {"DefineSprite", 5}, {"PlaceObject2", 8},
      {"ShowFrame", 1},
  };
  EXPECT_EQ(counts, expected);
}

// Inside sprites only placing, removing, showing frames and one action may occur. Each sprite's
// ShowFrame count must equal its declared frame count, and the five counts must be 4, 5, 7, 100
// and 141, in any order.
TEST(MovieFile, SpritesHaveTheirFrameCountsAndOnlyTheOneAction) {
  std::multiset<int> frame_counts;
  int actions = 0;
  for (const auto* sprite : All<swf::DefineSprite>(Movie().tags)) {
    frame_counts.insert(sprite->frame_count);
    EXPECT_EQ(All<swf::ShowFrame>(sprite->tags).size(), sprite->frame_count) << sprite->id;
    for (const swf::Tag& tag : sprite->tags) {
      const std::string kind = KindOf(tag);
      EXPECT_TRUE(kind == "PlaceObject2" || kind == "RemoveObject" || kind == "ShowFrame" ||
                  kind == "DoAction")
          << kind << " in sprite " << sprite->id;
      actions += kind == "DoAction";
    }
  }
  EXPECT_EQ(frame_counts, (std::multiset<int>{4, 5, 7, 100, 141}));
  EXPECT_EQ(actions, 1);
}

// The counter starts at 1 and rises after each ShowFrame, so a DoAction met after 104 ShowFrames
// counts as frame 105.
TEST(MovieFile, TheActionGoesToTheFirstFrameAndPlaysFromFrame105) {
  const swf::DefineSprite& fader = SpriteWithFrames(141);
  int frame = 1;
  for (const swf::Tag& tag : fader.tags) {
    if (std::holds_alternative<swf::ShowFrame>(tag.body)) ++frame;
    if (!std::holds_alternative<swf::DoAction>(tag.body)) continue;
    EXPECT_EQ(frame, 105);
    // The whole tag as stored: header (code 12, length 7), GotoFrame 0, Play, end.
    const Bytes expected{0x07, 0x03, 0x81, 0x02, 0x00, 0x00, 0x00, 0x06, 0x00};
    // tag.offset is where the tag starts in the file. The bounds are checked before slicing, so a
    // bad offset fails the test instead of reading past the bytes.
    ASSERT_LE(tag.offset + expected.size(), MovieBytes().size());
    const Bytes stored(MovieBytes().begin() + tag.offset,
                       MovieBytes().begin() + tag.offset + expected.size());
    EXPECT_EQ(stored, expected);
  }
}

// A placement's character, named by what it is rather than by its id.
std::string Describe(std::uint16_t id) {
  // Sprites are named by their frame count, which tells all five apart. Any other id is looked up
  // as a shape, and a shape with a clipped bitmap fill is called a "bitmap shape".
  for (const auto* sprite : All<swf::DefineSprite>(Movie().tags)) {
    if (sprite->id == id) return std::string("sprite of ") + std::to_string(sprite->frame_count);
  }
  const swf::DefineShape& shape = ShapeWithId(id);
  for (const swf::FillStyle& fill : shape.shape.styles.fills) {
    if (fill.kind == swf::FillKind::kClippedBitmap) return "bitmap shape";
  }
  return "shape";
}

// One expected placement: its depth, Describe's name for the character, its matrix and its colour
// transform.
struct PlacementRow {
  std::uint16_t depth;
  std::string what;
  swf::Matrix matrix;
  swf::ColorTransform color;
};

TEST(MovieFile, MainFramePlacesEachElementAtItsDepthPositionScaleAndColour) {
  const swf::ColorTransform none;
  swf::ColorTransform faint = none;
  faint.mult[3] = 82;  // 32 % of 256
  swf::ColorTransform green_ghost;
  green_ghost.mult = {0, 256, 0, 256};
  green_ghost.add = {0, -51, 0, -93};
  // Rows follow the file's order of placements, which here rises with depth.
  const std::vector<PlacementRow> expected{
      {1, "shape", {1, 0, 0, 1, 0, 0}, none},
      {2, "sprite of 7", {0.98, 0, 0, 0.98, 4800, 4020}, faint},
      {7, "bitmap shape", {1, 0, 0, 1, 6940, 3980}, green_ghost},
      {8, "sprite of 4", {0.70, 0, 0, 0.47, 7320, 2520}, none},
      {16, "sprite of 100", {1, 0, 0, 1, 12620, 3900}, none},
      {28, "sprite of 5", {0.4, 0, 0, 0.4, 10180, 2720}, none},
      {30, "sprite of 5", {0.4, 0, 0, 0.4, 3820, 2720}, none},
      {32, "sprite of 141", {0.64, 0, 0, 0.64, 3080, 3760}, none},
  };
  const auto places = All<swf::PlaceObject>(Movie().tags);
  ASSERT_EQ(places.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const PlacementRow& row = expected[i];
    const swf::PlaceObject& place = *places[i];
    SCOPED_TRACE(std::string("depth ") + std::to_string(row.depth));
    EXPECT_EQ(place.depth, row.depth);
    EXPECT_FALSE(place.move);
    // Every placement must name a character and carry a matrix, and none has the move flag, so
    // each adds a new element rather than changing an existing one.
    ASSERT_TRUE(place.character_id && place.matrix);
    EXPECT_EQ(Describe(*place.character_id), row.what);
    const swf::Matrix& m = *place.matrix;
    // Scale and skew are stored in 16.16 fixed point, so they may miss the decimal values by one
    // step. Translations are integers and must match exactly.
    constexpr double kFixedStep = 1.0 / 65536;
    EXPECT_NEAR(m.a, row.matrix.a, kFixedStep);
    EXPECT_NEAR(m.b, row.matrix.b, kFixedStep);
    EXPECT_NEAR(m.c, row.matrix.c, kFixedStep);
    EXPECT_NEAR(m.d, row.matrix.d, kFixedStep);
    EXPECT_EQ(m.tx, row.matrix.tx);
    EXPECT_EQ(m.ty, row.matrix.ty);
    // A placement without a colour transform is compared as the identity transform.
    EXPECT_EQ(place.color_transform.value_or(none), row.color);
  }
}

}  // namespace
}  // namespace tovra::movie::testing
