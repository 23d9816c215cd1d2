// Drawing whole (tiny) movies through the player, for behaviour a picture comparison
// would show only vaguely: exact colour arithmetic, window modes, minimum stroke width,
// references that lead nowhere, and the recoloured-bitmap cache.
#include <gtest/gtest.h>
#include <zlib.h>

#include "swf/format/writer.h"
#include "swf/player/player.h"

namespace tovra::player {
namespace {



constexpr int kBox = 10;  // a 10 x 10 pixel stage in a 10 x 10 box: one twip scale of 1/20

swf::Movie MovieOf(std::vector<swf::Tag> tags, int width_px = kBox, int height_px = kBox) {
  swf::Movie movie;
  movie.frame_size = {0, width_px * swf::kTwipsPerPixel, 0, height_px * swf::kTwipsPerPixel};
  movie.tags = std::move(tags);
  movie.tags.push_back({swf::ShowFrame{}});
  return movie;
}

struct Drawn {
  raster::PixelBuffer first;
  std::vector<raster::PixelBuffer> later;  // after each further tick
};

Drawn Draw(const swf::Movie& movie, int width, int height, const Settings& settings = {}, int ticks = 0) {
  const std::vector<std::uint8_t> bytes = swf::WriteMovie(movie);
  Player player = Player::FromMovie(bytes, settings);
  Drawn drawn{raster::PixelBuffer(width, height), {}};
  player.Draw(drawn.first);
  for (int i = 0; i < ticks; ++i) {
    player.Advance();
    drawn.later.emplace_back(width, height);
    player.Draw(drawn.later.back());
  }
  return drawn;
}

// A rectangle over (x, y, w, h) in pixels, clockwise, filled with style 1, outlined with line 1.
swf::DefineShape Rectangle(std::uint16_t id, swf::FillStyle fill, double x, double y, double w, double h,
                           std::optional<swf::LineStyle> line = std::nullopt) {
  swf::DefineShape shape{id, 3, {0, 0, 0, 0}, {}};
  shape.shape.styles.fills = {fill};
  if (line) shape.shape.styles.lines = {*line};
  swf::StyleChange start;
  start.move_to = std::array<swf::Twips, 2>{swf::Twips(x * 20), swf::Twips(y * 20)};
  start.fill1 = 1;
  if (line) start.line = 1;
  shape.shape.records.push_back(start);
  const swf::Twips tw = swf::Twips(w * 20), th = swf::Twips(h * 20);
  shape.shape.records.insert(shape.shape.records.end(), {swf::StraightEdge{tw, 0}, swf::StraightEdge{0, th},
                                                         swf::StraightEdge{-tw, 0}, swf::StraightEdge{0, -th}});
  return shape;
}

swf::FillStyle Solid(swf::Rgba c) { return {swf::FillKind::kSolid, c, {}, {}, 0}; }

swf::Tag Place(std::uint16_t depth, std::uint16_t id, std::optional<swf::ColorTransform> ct = std::nullopt,
               swf::Matrix m = {}) {
  swf::PlaceObject place;
  place.depth = depth;
  place.character_id = id;
  place.matrix = m;
  place.color_transform = ct;
  return {place};
}

swf::ColorTransform Ct(std::array<std::int16_t, 4> mult, std::array<std::int16_t, 4> add) { return {mult, add}; }

TEST(DrawMovie, ColourTransformsApplyChildFirstThenParent) {
  swf::DefineSprite sprite{2, 1, {Place(1, 1, Ct({256, 256, 256, 256}, {100, 0, 0, 0})), {swf::ShowFrame{}}}};
  const auto movie = MovieOf({{Rectangle(1, Solid({100, 0, 0, 255}), 0, 0, kBox, kBox)}, {sprite},
                              Place(1, 2, Ct({128, 256, 256, 256}, {0, 0, 0, 0}))});
  const raster::Pixel p = Draw(movie, kBox, kBox).first.At(5, 5);
  // (100 + 100) * 0.5 = 100; parent first would give 100 * 0.5 + 100 = 150.
  EXPECT_NEAR(raster::RedOf(p), 100, 1);
  EXPECT_EQ(raster::AlphaOf(p), 255);
}

TEST(DrawMovie, AFadedOutObjectShowsWhenAnEnclosingTransformAddsAlphaBack) {
  swf::DefineSprite sprite{2, 1, {Place(1, 1, Ct({256, 256, 256, 0}, {0, 0, 0, 0})), {swf::ShowFrame{}}}};
  struct Case {
    const char* what;
    swf::ColorTransform parent;
    std::uint8_t alpha;
  } cases[] = {
      {"the parent adds alpha back", Ct({256, 256, 256, 256}, {0, 0, 0, 255}), 255},
      {"nothing adds it back", Ct({256, 256, 256, 256}, {0, 0, 0, 0}), 0},
  };
  for (const auto& c : cases) {
    const auto movie = MovieOf({{Rectangle(1, Solid({0, 0, 200, 255}), 0, 0, kBox, kBox)}, {sprite}, Place(1, 2, c.parent)});
    EXPECT_EQ(raster::AlphaOf(Draw(movie, kBox, kBox).first.At(5, 5)), c.alpha) << c.what;
  }
}

TEST(DrawMovie, AlphaAppliesToEachObjectOfASpriteOnItsOwn) {
  // Two overlapping opaque squares in a sprite placed at half alpha: where they overlap
  // the lower one shows through, so that pixel is more opaque than a single square.
  swf::DefineSprite sprite{3, 1, {Place(1, 1), Place(2, 2), {swf::ShowFrame{}}}};
  const auto movie = MovieOf({{Rectangle(1, Solid({255, 0, 0, 255}), 0, 0, 6, 10)},
                              {Rectangle(2, Solid({0, 0, 255, 255}), 4, 0, 6, 10)}, {sprite},
                              Place(1, 3, Ct({256, 256, 256, 128}, {0, 0, 0, 0}))});
  const raster::PixelBuffer frame = Draw(movie, kBox, kBox).first;
  EXPECT_NEAR(raster::AlphaOf(frame.At(1, 5)), 128, 1);
  EXPECT_NEAR(raster::AlphaOf(frame.At(5, 5)), 192, 2);
  EXPECT_GT(raster::RedOf(frame.At(5, 5)), 0);  // the red square shows through the blue
}

TEST(DrawMovie, WindowModesAndBackgrounds) {
  const auto movie = MovieOf({{swf::SetBackgroundColor{{0, 255, 0, 255}}},
                              {Rectangle(1, Solid({255, 0, 0, 255}), 0, 0, 5, kBox)}, Place(1, 1)});
  struct Case {
    const char* what;
    WindowMode mode;
    std::optional<swf::Rgba> host_background;
    raster::Pixel expected;  // at the right half, where the movie draws nothing
  } cases[] = {
      {"transparent: nothing painted", WindowMode::kTransparent, std::nullopt, raster::kTransparent},
      {"transparent ignores a host colour", WindowMode::kTransparent, swf::Rgba{0, 0, 255, 255}, raster::kTransparent},
      {"opaque: the movie's colour", WindowMode::kOpaque, std::nullopt, raster::PackPixel(255, 0, 255, 0)},
      {"window: the host's colour wins", WindowMode::kWindow, swf::Rgba{0, 0, 255, 255}, raster::PackPixel(255, 0, 0, 255)},
  };
  for (const auto& c : cases) {
    Settings settings;
    settings.window_mode = c.mode;
    settings.background = c.host_background;
    const raster::PixelBuffer frame = Draw(movie, kBox, kBox, settings).first;
    EXPECT_EQ(frame.At(8, 5), c.expected) << c.what;
    EXPECT_EQ(frame.At(2, 5), raster::PackPixel(255, 255, 0, 0)) << c.what;
  }
}

TEST(DrawMovie, StrokesStayAtLeastOnePixelWideWhenScaledDown) {
  // A one-pixel outline on a 1000-pixel stage shown in a 100-pixel box: a tenth of a
  // pixel by scale, drawn one pixel wide.
  swf::DefineShape outlined = Rectangle(1, Solid({0, 0, 0, 0}), 100, 100, 800, 800, swf::LineStyle{20, {255, 255, 255, 255}});
  const auto movie = MovieOf({{outlined}, Place(1, 1)}, 1000, 1000);
  const raster::PixelBuffer frame = Draw(movie, 100, 100).first;
  int column_alpha = 0;  // across the left side of the outline, at x = 10
  for (int x = 7; x < 14; ++x) column_alpha += raster::AlphaOf(frame.At(x, 50));
  EXPECT_GE(column_alpha, 240);
  EXPECT_LE(column_alpha, 270);
}

TEST(DrawMovie, ReferencesThatLeadNowhereDrawNothing) {
  swf::DefineShape bad_styles = Rectangle(1, Solid({255, 0, 0, 255}), 0, 0, kBox, kBox, swf::LineStyle{40, {255, 0, 0, 255}});
  std::get<swf::StyleChange>(bad_styles.shape.records[0]).fill1 = 7;  // no such fill
  std::get<swf::StyleChange>(bad_styles.shape.records[0]).line = 9;   // no such line
  swf::FillStyle missing_bitmap{swf::FillKind::kClippedBitmap, {}, {20, 0, 0, 20, 0, 0}, {}, 99};
  swf::FillStyle flat_gradient{swf::FillKind::kLinearGradient, {}, {0, 0, 0, 0, 0, 0}, {{0, {255, 0, 0, 255}}}, 0};
  swf::DefineText text{5, 1, {}, {}, {}};
  text.records.push_back({1, 200, swf::Rgba{255, 0, 0, 255}, 0, 100, {{0, 100}}});  // id 1 is a shape, not a font
  text.records.push_back({6, 200, std::nullopt, std::nullopt, std::nullopt, {{40, 100}}});  // glyph index past the font
  swf::DefineFont font{6, {swf::Shape{}}};
  const auto movie = MovieOf({{bad_styles}, {Rectangle(2, missing_bitmap, 0, 0, kBox, kBox)},
                              {Rectangle(3, flat_gradient, 0, 0, kBox, kBox)}, {font}, {text},
                              Place(1, 1), Place(2, 2), Place(3, 3), Place(4, 5), Place(5, 77)});
  const raster::PixelBuffer frame = Draw(movie, kBox, kBox).first;
  for (raster::Pixel p : frame.pixels) ASSERT_EQ(p, raster::kTransparent);
}

TEST(DrawMovie, ClippingLayersShowWhatTheyClipOnlyWhereTheyCover) {
  // Depth 1 masks depths 2 and 3 with its left half; depth 4 is beyond its reach.
  // Depth 5's clip depth lies behind it: it clips nothing, and is not shown either.
  auto clip = [](std::uint16_t depth, std::uint16_t id, std::uint16_t clip_depth) {
    swf::Tag tag = Place(depth, id);
    std::get<swf::PlaceObject>(tag.body).clip_depth = clip_depth;
    return tag;
  };
  const auto movie = MovieOf({{Rectangle(1, Solid({0, 255, 0, 255}), 0, 0, 5, kBox)},
                              {Rectangle(2, Solid({255, 0, 0, 255}), 0, 0, kBox, 4)},
                              {Rectangle(3, Solid({0, 0, 255, 255}), 0, 6, kBox, 4)},
                              {Rectangle(4, Solid({255, 255, 255, 255}), 8, 4, 2, 2)},
                              clip(1, 1, 3), Place(2, 2), Place(3, 3), Place(4, 4), clip(5, 1, 2)});
  const raster::PixelBuffer frame = Draw(movie, kBox, kBox).first;
  EXPECT_EQ(frame.At(2, 2), raster::PackPixel(255, 255, 0, 0));
  EXPECT_EQ(frame.At(2, 8), raster::PackPixel(255, 0, 0, 255));
  EXPECT_EQ(frame.At(7, 2), raster::kTransparent);
  EXPECT_EQ(frame.At(7, 8), raster::kTransparent);
  EXPECT_EQ(frame.At(2, 5), raster::kTransparent);  // the mask's own green never shows
  EXPECT_EQ(frame.At(9, 5), raster::PackPixel(255, 255, 255, 255));
}

TEST(DrawMovie, AStillBackgroundIsReusedUntilItMoves) {
  // The first frames start with the same plain shape (drawn once, then copied); the
  // sprite above it changes every frame; in the last frame the shape moves.
  swf::PlaceObject move;
  move.depth = 1;
  move.move = true;
  move.matrix = swf::Matrix{1, 0, 0, 1, 100, 0};
  swf::DefineSprite blinking{3, 2, {Place(1, 2), {swf::ShowFrame{}}, {swf::RemoveObject{1, std::nullopt}}, {swf::ShowFrame{}}}};
  swf::Movie movie = MovieOf({{Rectangle(1, Solid({255, 0, 0, 255}), 0, 0, 5, kBox)},
                              {Rectangle(2, Solid({0, 0, 255, 255}), 0, 0, kBox, 2)}, {blinking},
                              Place(1, 1), Place(2, 3), {swf::ShowFrame{}}, {swf::ShowFrame{}},
                              {swf::ShowFrame{}}, {move}});
  movie.frame_count = 4;
  Settings settings;
  settings.loop = false;
  const Drawn drawn = Draw(movie, kBox, kBox, settings, 3);
  const raster::Pixel red = raster::PackPixel(255, 255, 0, 0), blue = raster::PackPixel(255, 0, 0, 255);
  const raster::PixelBuffer* frames[] = {&drawn.first, &drawn.later[0], &drawn.later[1], &drawn.later[2]};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(frames[n]->At(2, 5), red) << "frame " << n;
    EXPECT_EQ(frames[n]->At(7, 5), raster::kTransparent) << "frame " << n;
    EXPECT_EQ(frames[n]->At(2, 1), n % 2 == 0 ? blue : red) << "frame " << n;  // the sprite blinks
  }
  EXPECT_EQ(frames[3]->At(2, 5), raster::kTransparent);
  EXPECT_EQ(frames[3]->At(7, 5), red);
}

TEST(DrawMovie, RecolouredBitmapsFollowTheirColourTransform) {
  // One grey pixel shown over the whole stage, recoloured the same way for two frames
  // (the second draws from a recoloured copy), then another way for two frames (the
  // copy must follow).
  std::vector<std::uint8_t> pixel = {255, 100, 100, 100}, packed(64);
  uLongf size = packed.size();
  compress(packed.data(), &size, pixel.data(), pixel.size());
  packed.resize(size);
  swf::FillStyle fill{swf::FillKind::kClippedBitmap, {}, {200, 0, 0, 200, 0, 0}, {}, 9};
  const auto dim = Ct({128, 128, 128, 256}, {0, 0, 0, 0});
  const auto red = Ct({256, 0, 0, 256}, {50, 0, 0, 0});
  auto move = [](const swf::ColorTransform& ct) {
    swf::PlaceObject place;
    place.depth = 1;
    place.move = true;
    place.color_transform = ct;
    return swf::Tag{place};
  };
  swf::DefineSprite sprite{2, 4, {Place(1, 1, dim), {swf::ShowFrame{}}, {swf::ShowFrame{}}, move(red),
                                  {swf::ShowFrame{}}, {swf::ShowFrame{}}}};
  const auto movie = MovieOf({{swf::DefineBitsLossless{9, false, 5, 1, 1, 0, packed}},
                              {Rectangle(1, fill, 0, 0, kBox, kBox)}, {sprite}, Place(1, 2)});
  const Drawn drawn = Draw(movie, kBox, kBox, Settings{}, 4);
  const raster::Pixel dimmed = raster::PackPixel(255, 50, 50, 50), reddened = raster::PackPixel(255, 150, 0, 0);
  EXPECT_EQ(drawn.first.At(5, 5), dimmed);
  EXPECT_EQ(drawn.later[0].At(5, 5), dimmed);
  EXPECT_EQ(drawn.later[1].At(5, 5), reddened);
  EXPECT_EQ(drawn.later[2].At(5, 5), reddened);
  EXPECT_EQ(drawn.later[3].At(5, 5), dimmed);  // the sprite starts over
}

}  // namespace
}  // namespace tovra::player
