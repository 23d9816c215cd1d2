// What the movie shows, read back from the file: the pictures, the shapes'
// sizes, colours and outlines, the fonts and texts, and how each sprite moves.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <numbers>
#include <map>
#include <set>

#include "movie_files.h"
#include "tools/movie_builder/jpeg_parts.h"
#include "tools/movie_builder/layout.h"
#include "tools/movie_builder/movie.h"

namespace tovra::movie::testing {
namespace {

constexpr double kPx = 20;  // twips per pixel

// ---- pictures -------------------------------------------------------------

TEST(MovieLayout, NinePhotographsOfTheDescribedSizesTwoSharingTables) {
  const swf::Movie& movie = Movie();
  // DefineBits bodies carry no tables of their own, so the single JpegTables tag must be joined to
  // each of them before its size can be read.
  const auto tables = All<swf::JpegTables>(movie.tags);
  ASSERT_EQ(tables.size(), 1u);
  // A multiset keeps duplicates, so six 640x480 photographs must appear six times, not once.
  std::multiset<std::pair<int, int>> sizes;
  for (const auto* jpeg : All<swf::DefineBitsJpeg2>(movie.tags)) {
    const JpegSize size = ReadJpegSize(jpeg->data);
    sizes.insert({size.width, size.height});
  }
  for (const auto* bits : All<swf::DefineBits>(movie.tags)) {
    const JpegSize size = ReadJpegSize(JoinJpegTables(tables[0]->data, bits->data));
    EXPECT_EQ(size.width, 250);
    EXPECT_EQ(size.height, 188);
    sizes.insert({size.width, size.height});
  }
  // Tag order does not matter here, but the counts do: seven sizes come from DefineBitsJpeg2 and
  // the two 250x188 ones from DefineBits.
  EXPECT_EQ(sizes, (std::multiset<std::pair<int, int>>{{640, 480}, {640, 480}, {640, 480},
                                                        {640, 480}, {640, 480}, {640, 480},
                                                        {320, 210}, {250, 188}, {250, 188}}));
}

TEST(MovieLayout, LosslessPictureIsAPremultipliedPaletteWithPaddedRows) {
  const auto lossless = All<swf::DefineBitsLossless>(Movie().tags);
  ASSERT_EQ(lossless.size(), 1u);
  const swf::DefineBitsLossless& picture = *lossless[0];
  EXPECT_TRUE(picture.has_alpha);
  // Format 3 is the colour-mapped form: a palette, then one index byte per pixel in rows padded to
  // four bytes.
  EXPECT_EQ(picture.format, 3);
  EXPECT_EQ(picture.width, 572);
  EXPECT_EQ(picture.height, 1034);
  ASSERT_GE(picture.palette_size, 2);
  ASSERT_LE(picture.palette_size, 256);

  const std::size_t row = 572;  // already a multiple of 4: no padding
  // The buffer is one byte larger than palette plus rows; with 256 entries that is 1024 + 591448 +
  // 1 = 592473. An over-long stream then either overflows it or fills the spare byte, and both
  // fail the checks below.
  std::vector<std::uint8_t> raw(picture.palette_size * 4 + row * picture.height + 1);
  uLongf size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &size, picture.zlib_data.data(), picture.zlib_data.size()), Z_OK);
  ASSERT_EQ(size, raw.size() - 1);  // exactly palette plus padded rows, no more

  std::set<int> alphas;
  for (int i = 0; i < picture.palette_size; ++i) {
    const std::uint8_t* c = &raw[i * 4];
    // In a premultiplied palette no colour channel can exceed the entry's alpha.
    EXPECT_LE(c[0], c[3]);
    EXPECT_LE(c[1], c[3]);
    EXPECT_LE(c[2], c[3]);
    alphas.insert(c[3]);
  }
  EXPECT_TRUE(alphas.count(0)) << "no transparent entry";
  EXPECT_TRUE(alphas.count(255)) << "no opaque entry";
  // Every index inside the picture's width must name a palette entry; any bytes past the width
  // would be padding and go unchecked.
  for (int y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < row; ++x) {
      const std::uint8_t index = raw[picture.palette_size * 4 + y * row + x];
      if (x < picture.width) { ASSERT_LT(index, picture.palette_size); }
    }
  }
}

// ---- shapes -----------------------------------------------------------------

struct ShapeRow {
  std::uint16_t id;
  double width, height;  // pixels, outline not included
  // Compared with FillOf's text, for example "solid 204,204,204" or "9 clipped bitmaps".
  std::string fill;
  // When true, the test expects exactly one 20-twip black line style and takes 20 twips off each
  // bound span before comparing.
  bool outlined;
};

// Describes only the first fill style as text, without alpha: a solid gives its r,g,b; a linear
// gradient lists ratio:r,g,b for each stop; a clipped bitmap reports how many fills the shape has
// in all.
std::string FillOf(const swf::DefineShape& shape) {
  const auto& fills = shape.shape.styles.fills;
  if (fills.empty()) return "none";
  const swf::FillStyle& f = fills[0];
  auto rgb = [](swf::Rgba c) {
    return std::to_string(c.r) + std::string(",") + std::to_string(c.g) + std::string(",") + std::to_string(c.b);
  };
  switch (f.kind) {
    case swf::FillKind::kSolid: return std::string("solid ") + rgb(f.color);
    case swf::FillKind::kLinearGradient: {
      std::string s = "gradient";
      for (const auto& stop : f.gradient) s += std::string(" ") + std::to_string(stop.ratio) + std::string(":") + rgb(stop.color);
      return s;
    }
    // This counts all of the shape's fills, not just the first, so the strip's nine bitmap fills
    // read "9 clipped bitmaps".
    case swf::FillKind::kClippedBitmap: return std::to_string(fills.size()) + " clipped bitmaps";
    default: return "other";
  }
}

TEST(MovieLayout, EightShapesWithTheirSizesColoursAndOutlines) {
  const std::string gradient = "gradient 0:0,0,153 255:0,0,102";
  const std::vector<ShapeRow> rows{
      {kStageGradientId, 550, 400, gradient, true},
      {kFilmPanelId, 457, 201, gradient, true},
      {kPhotoPanelId, 362, 80, gradient, true},
      {kBarId, 54, 408, "solid 204,204,204", true},
      {kBlockRowId, 0, 0, "solid 204,204,204", true},
      {kSquareId, 236, 236, "solid 0,0,102", true},
      {kPictureShapeId, 220, 397, "1 clipped bitmaps", false},
      {kStripId, 1097, 80, "9 clipped bitmaps", false},
  };
  // The table must cover every DefineShape, so a shape added to the movie without a row fails
  // here.
  EXPECT_EQ(All<swf::DefineShape>(Movie().tags).size(), rows.size());
  for (const ShapeRow& row : rows) {
    const swf::DefineShape& shape = ShapeWithId(row.id);
    SCOPED_TRACE(std::string("shape ") + std::to_string(row.id));
    EXPECT_EQ(FillOf(shape), row.fill);
    const auto& lines = shape.shape.styles.lines;
    // A 20-twip line adds 10 twips on each side. For the stage gradient, 11020 twips wide minus
    // 20, divided by 20, gives 550 pixels.
    const double outline = row.outlined ? kPx : 0;
    if (row.outlined) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].width, kPx);
      EXPECT_EQ(lines[0].color, (swf::Rgba{0, 0, 0, 255}));
    } else {
      EXPECT_TRUE(lines.empty());
    }
    // The block row has zero in its table row, so its bounds go unchecked.
    if (row.width > 0) {
      EXPECT_NEAR((shape.bounds.x_max - shape.bounds.x_min - outline) / kPx, row.width, 0.05);
      EXPECT_NEAR((shape.bounds.y_max - shape.bounds.y_min - outline) / kPx, row.height, 0.05);
    }
  }
  // The stage rectangle lies exactly on the stage.
  const swf::Rect& stage = ShapeWithId(kStageGradientId).bounds;
  // Each bound lies 10 twips, half the outline, outside the 0..11000 by 0..8000 stage.
  EXPECT_EQ(stage, (swf::Rect{-10, 11010, -10, 8010}));
}

TEST(MovieLayout, BlockRowIsFourteenBoxes) {
  int boxes = 0;
  for (const auto& record : ShapeWithId(kBlockRowId).shape.records) {
    // Only style changes with a move-to start a new path. Adding the bool counts them, which
    // counts boxes as long as each box is drawn as one path.
    if (const auto* change = std::get_if<swf::StyleChange>(&record)) boxes += change->move_to.has_value();
  }
  EXPECT_EQ(boxes, 14);
}

TEST(MovieLayout, StripShowsEachPhotographOnceInCellsOfAbout122By79) {
  const swf::DefineShape& strip = ShapeWithId(kStripId);
  // Bitmap id to pixel size, for turning each fill's matrix scale into a cell size.
  std::map<std::uint16_t, std::pair<int, int>> photo_sizes;
  for (const auto* jpeg : All<swf::DefineBitsJpeg2>(Movie().tags)) {
    const JpegSize s = ReadJpegSize(jpeg->data);
    photo_sizes[jpeg->id] = {s.width, s.height};
  }
  // DefineBits pictures take the 250x188 size the first test already checked, without decoding
  // them again.
  for (const auto* bits : All<swf::DefineBits>(Movie().tags)) photo_sizes[bits->id] = {250, 188};
  std::set<std::uint16_t> shown;
  for (const swf::FillStyle& fill : strip.shape.styles.fills) {
    ASSERT_EQ(fill.kind, swf::FillKind::kClippedBitmap);
    ASSERT_TRUE(photo_sizes.count(fill.bitmap_id));
    shown.insert(fill.bitmap_id);
    const auto [w, h] = photo_sizes[fill.bitmap_id];
    // Matrix scale times the picture's pixel width gives twips. For a 640-wide photograph to fill
    // 122 pixels, a must be about 122 * 20 / 640 = 3.81.
    EXPECT_NEAR(fill.matrix.a * w / kPx, 122, 1);
    EXPECT_NEAR(fill.matrix.d * h / kPx, 79, 0.5);
  }
  // Nine distinct ids: a bitmap used twice would leave the set short.
  EXPECT_EQ(shown.size(), 9u);
}

// ---- fonts and texts ----------------------------------------------------------

// Each contour of a glyph must end where it began, or the fill leaks.
void ExpectClosedContours(const swf::Shape& glyph) {
  // Tracks the pen by adding edge deltas from each move-to. A curve ends at its control delta plus
  // its anchor delta.
  std::array<swf::Twips, 2> start{0, 0}, pen{0, 0};
  bool first = true;
  for (const auto& record : glyph.records) {
    if (const auto* change = std::get_if<swf::StyleChange>(&record)) {
      // A style change without a move-to only switches styles and leaves the pen where it is.
      if (!change->move_to) continue;
      // A new move-to closes the previous contour, so the pen must be back at that contour's
      // start. The first move-to has nothing to close.
      if (!first) { EXPECT_EQ(pen, start); }
      first = false;
      start = pen = *change->move_to;
    } else if (const auto* line = std::get_if<swf::StraightEdge>(&record)) {
      pen[0] += line->dx;
      pen[1] += line->dy;
    } else if (const auto* curve = std::get_if<swf::CurvedEdge>(&record)) {
      pen[0] += curve->cx + curve->ax;
      pen[1] += curve->cy + curve->ay;
    }
    // No point of a glyph may lie more than 1024 units from the origin on either axis.
    EXPECT_LE(std::abs(pen[0]), 1024);
    EXPECT_LE(std::abs(pen[1]), 1024);
  }
  // A glyph with no move-to at all has no contour.
  EXPECT_FALSE(first) << "empty glyph";
  // The last contour has no move-to after it, so it is checked once the loop ends.
  EXPECT_EQ(pen, start);
}

TEST(MovieLayout, TwoFontsOfTheAddressGlyphsAndATextInEach) {
  const std::string address = kAddress;
  std::set<char> distinct(address.begin(), address.end());
  // Fourteen distinct characters means each font needs exactly 14 glyphs, one per character.
  ASSERT_EQ(distinct.size(), 14u);
  ASSERT_NE(address.find(".example"), std::string::npos);

  std::map<std::uint16_t, std::string> names;
  std::map<std::uint16_t, std::vector<std::uint16_t>> codes;
  for (const auto* info : All<swf::DefineFontInfo>(Movie().tags)) {
    names[info->font_id] = info->name;
    codes[info->font_id] = info->codes;
    EXPECT_EQ(info->flags, 0x08);  // ANSI codes, one byte each
    // std::set sorts the characters, so the code table must list them in ascending order, and
    // glyph index i stands for the i-th smallest character.
    EXPECT_EQ(info->codes, std::vector<std::uint16_t>(distinct.begin(), distinct.end()));
  }
  std::set<std::string> font_names;
  for (const auto& [id, name] : names) font_names.insert(name);
  EXPECT_EQ(font_names, (std::set<std::string>{"Comic Sans MS", "ArenaCondensed"}));

  for (const auto* font : All<swf::DefineFont>(Movie().tags)) {
    SCOPED_TRACE(names[font->id]);
    ASSERT_EQ(font->glyphs.size(), 14u);
    for (const swf::Shape& glyph : font->glyphs) ExpectClosedContours(glyph);
  }

  std::set<std::uint16_t> fonts_used;
  for (const auto* text : All<swf::DefineText>(Movie().tags)) {
    ASSERT_EQ(text->records.size(), 1u);
    const swf::TextRecord& record = text->records[0];
    ASSERT_TRUE(record.font_id && record.color);
    fonts_used.insert(*record.font_id);
    // 38 pixels is 760 twips.
    EXPECT_EQ(record.height, 38 * kPx);
    EXPECT_EQ(*record.color, (swf::Rgba{204, 204, 204, 255}));
    std::string shown;
    for (const swf::GlyphEntry& g : record.glyphs) {
      // Looks each glyph index up in the font's code table to rebuild the text. at() throws on an
      // index past the table.
      shown += static_cast<char>(codes[*record.font_id].at(g.index));
      EXPECT_GT(g.advance, 0);
    }
    EXPECT_EQ(shown, address);
  }
  // Each text uses a different one of the two fonts.
  EXPECT_EQ(fonts_used.size(), 2u);
}

// ---- sprites ---------------------------------------------------------------------

struct Shown {
  // Zero means no character id has been placed at this depth yet.
  std::uint16_t character = 0;
  swf::Matrix matrix;
  swf::ColorTransform color;
};
using Frame = std::map<std::uint16_t, Shown>;  // depth -> what stands there

// The display list of each frame of a sprite played from its first frame.
std::vector<Frame> Frames(const swf::DefineSprite& sprite) {
  // One snapshot per ShowFrame. Tags after the last ShowFrame never become a frame.
  std::vector<Frame> frames;
  Frame now;
  for (const swf::Tag& tag : sprite.tags) {
    if (const auto* place = std::get_if<swf::PlaceObject>(&tag.body)) {
      // operator[] creates a default entry for a depth seen for the first time.
      Shown& shown = now[place->depth];
      // A placement that is not a move replaces whatever stood at the depth, so any field it
      // leaves out falls back to its default. A move keeps the old fields and overwrites only the
      // ones it carries.
      if (!place->move) shown = {};
      if (place->character_id) shown.character = *place->character_id;
      if (place->matrix) shown.matrix = *place->matrix;
      if (place->color_transform) shown.color = *place->color_transform;
    } else if (const auto* remove = std::get_if<swf::RemoveObject>(&tag.body)) {
      now.erase(remove->depth);
    } else if (std::holds_alternative<swf::ShowFrame>(tag.body)) {
      frames.push_back(now);
    }
  }
  return frames;
}

// Returns the matrix of the first top-level placement at the depth. That placement must carry a
// matrix.
const swf::Matrix& PlacedAt(std::uint16_t depth) {
  for (const auto* place : All<swf::PlaceObject>(Movie().tags)) {
    if (place->depth == depth) return *place->matrix;
  }
  throw std::runtime_error(std::string("nothing at depth ") + std::to_string(depth));
}

struct Point {
  double x, y;
};
// A point of a sprite's space (twips) on the stage (pixels).
Point OnStage(const swf::Matrix& m, double x, double y) {
  // Applies the matrix (a, c; b, d) and its translation, then converts twips to pixels. For
  // example, the identity with tx = 200 puts (0, 0) at x = 10.
  return {(m.a * x + m.c * y + m.tx) / kPx, (m.b * x + m.d * y + m.ty) / kPx};
}

TEST(MovieLayout, SpritesPlaceEverythingWithItsFullStateInTheirFirstFrame) {
  for (const auto* sprite : All<swf::DefineSprite>(Movie().tags)) {
    for (const auto* place : All<swf::PlaceObject>(sprite->tags)) {
      // Requiring a matrix on every new placement means Frames never leaves a newly placed
      // character at the default matrix.
      if (!place->move) { EXPECT_TRUE(place->matrix.has_value()) << "sprite " << sprite->id; }
    }
  }
}

TEST(MovieLayout, TickerBarRunsDownTheLeftEdgeWithTwoCopiesScrollingUp) {
  const std::vector<Frame> frames = Frames(SpriteWithFrames(7));
  // The ticker sprite as the main timeline places it at depth 2.
  const swf::Matrix& sprite = PlacedAt(2);
  const swf::Rect& bar = ShapeWithId(kBarId).bounds;
  const Shown& bar_shown = frames[0].at(1);
  EXPECT_EQ(bar_shown.character, kBarId);
  // The bar's bounds include half of its 20-twip outline. Moving in by 10 twips gives the fill's
  // corners, and then the bar's own offset and the sprite's matrix carry them to the stage.
  const Point top_left = OnStage(sprite, bar.x_min + 10 + bar_shown.matrix.tx, bar.y_min + 10 + bar_shown.matrix.ty);
  const Point bottom_right = OnStage(sprite, bar.x_max - 10 + bar_shown.matrix.tx, bar.y_max - 10 + bar_shown.matrix.ty);
  EXPECT_NEAR(top_left.x, 0, 1);
  // The bar must reach the stage's top and bottom edges to within half a pixel or so.
  EXPECT_LE(top_left.y, 1.5);
  EXPECT_GE(bottom_right.y, 399.5);

  for (std::size_t f = 0; f < frames.size(); ++f) {
    const Shown& first = frames[f].at(2);
    const Shown& second = frames[f].at(3);
    EXPECT_EQ(first.character, kRoundedTextId);
    // A quarter turn: no scale terms, unit rotation terms.
    EXPECT_EQ(first.matrix.a, 0);
    EXPECT_EQ(first.matrix.d, 0);
    EXPECT_EQ(std::abs(first.matrix.b), 1);
    EXPECT_EQ(second.matrix.tx, first.matrix.tx);
    // The second copy stands 290 pixels, or 5800 twips, below the first and keeps the same x.
    EXPECT_NEAR((second.matrix.ty - first.matrix.ty) / kPx, 290, 0.1);
    // Previous ty minus current ty is positive, so the copies move up by 27.8 pixels (556 twips)
    // each frame.
    if (f > 0) { EXPECT_NEAR((frames[f - 1].at(2).matrix.ty - first.matrix.ty) / kPx, 27.8, 0.1); }
  }
}

TEST(MovieLayout, PanelsShareTheirCentreWhereTheStripRunsAcross) {
  const swf::Matrix& film = PlacedAt(8);
  const swf::Matrix& ride = PlacedAt(16);
  const std::vector<Frame> film_frames = Frames(SpriteWithFrames(4));
  const std::vector<Frame> ride_frames = Frames(SpriteWithFrames(100));
  ASSERT_EQ(film_frames.size(), 4u);
  ASSERT_EQ(ride_frames.size(), 100u);

  const Shown& film_panel = film_frames[0].at(1);
  const Shown& ride_panel = ride_frames[0].at(1);
  EXPECT_EQ(film_panel.character, kFilmPanelId);
  EXPECT_EQ(ride_panel.character, kPhotoPanelId);
  // The panel's own translation, taken through its sprite's matrix, gives its reference point on
  // the stage. The two panels' points must agree to within half a pixel.
  const Point a = OnStage(film, film_panel.matrix.tx, film_panel.matrix.ty);
  const Point b = OnStage(ride, ride_panel.matrix.tx, ride_panel.matrix.ty);
  EXPECT_NEAR(a.x, 262, 1);
  EXPECT_NEAR(a.y, 140, 1);
  EXPECT_NEAR(b.x, a.x, 0.5);
  EXPECT_NEAR(b.y, a.y, 0.5);
  EXPECT_NEAR(ride_panel.matrix.a, 0.88, 1e-4);
  EXPECT_NEAR(ride_panel.matrix.d, 0.80, 1e-4);

  // The strip: through the panels' middle, from -1103 to +361 once a cycle.
  const Shown& strip_first = ride_frames.front().at(2);
  EXPECT_EQ(strip_first.character, kStripId);
  // Only y is checked: the strip's ty, taken through the ride sprite, must land on the panels' y
  // of 140.
  EXPECT_NEAR(OnStage(ride, 0, strip_first.matrix.ty).y, 140, 1);
  // -1103 pixels is -22060 twips.
  EXPECT_EQ(strip_first.matrix.tx, -1103 * kPx);
  EXPECT_EQ(ride_frames.back().at(2).matrix.tx, 361 * kPx);
  // 99 steps of 14.8 pixels add up to 1465.2, against the 1464 between -1103 and 361; the 0.1
  // tolerance on each step allows for that.
  for (std::size_t f = 1; f < ride_frames.size(); ++f) {
    EXPECT_NEAR((ride_frames[f].at(2).matrix.tx - ride_frames[f - 1].at(2).matrix.tx) / kPx, 14.8, 0.1);
  }

  // The blocks: four runs of the row, two along each edge, sliding right.
  for (std::size_t f = 0; f < film_frames.size(); ++f) {
    std::set<double> rows;
    // Depths 2 to 5 hold the four runs of the block row.
    for (std::uint16_t depth = 2; depth <= 5; ++depth) {
      const Shown& run = film_frames[f].at(depth);
      EXPECT_EQ(run.character, kBlockRowId);
      rows.insert(run.matrix.ty);
      // Every run slides right by about 10.1 pixels each frame.
      if (f > 0) { EXPECT_NEAR((run.matrix.tx - film_frames[f - 1].at(depth).matrix.tx) / kPx, 10.1, 0.1); }
    }
    // Four runs on only two distinct y values means two runs share each edge.
    EXPECT_EQ(rows.size(), 2u);
  }
}

TEST(MovieLayout, SquareTurnsAnEighthOfATurnEachFrame) {
  const std::vector<Frame> frames = Frames(SpriteWithFrames(5));
  ASSERT_EQ(frames.size(), 5u);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const swf::Matrix& m = frames[f].at(1).matrix;
    // atan2(b, a) gives the rotation. Adding 360 before fmod turns negative angles into 0..360, so
    // a half turn returned as -180 reads as 180, as frame 5 expects.
    const double degrees = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
    EXPECT_NEAR(std::fmod(degrees + 360, 360), std::fmod(45.0 * f, 360), 0.01) << "frame " << f + 1;
    // A determinant of 1 keeps both area and handedness.
    EXPECT_NEAR(m.a * m.d - m.b * m.c, 1, 1e-4);  // no scaling
  }
}

TEST(MovieLayout, AddressFadesInFromFrame86AndOutBy105) {
  const std::vector<Frame> frames = Frames(SpriteWithFrames(141));
  ASSERT_EQ(frames.size(), 141u);
  // Frames are indexed from zero, so frame f is frames[f - 1].
  for (int f = 1; f <= 85; ++f) EXPECT_TRUE(frames[f - 1].empty()) << "frame " << f;
  int previous = -1;
  for (int f = 86; f <= 105; ++f) {
    const Shown& text = frames[f - 1].at(1);
    EXPECT_EQ(text.character, kCondensedTextId);
    EXPECT_NEAR(text.matrix.a, 0.62, 1e-4);
    // The alpha multiplier counts 256 as fully shown.
    const int alpha = text.color.mult[3];
    if (f == 86 || f == 105) { EXPECT_EQ(alpha, 0) << "frame " << f; }
    if (f == 95) { EXPECT_EQ(alpha, 256); }
    if (f > 86) {
      const double step = std::abs(alpha - previous) / 256.0;
      // The fade in runs from 0 to 256 over nine steps (frames 87..95), about 28.4 each. The fade
      // out runs back to 0 over ten steps (frames 96..105), 25.6 each.
      EXPECT_NEAR(step, f <= 95 ? 1.0 / 9 : 0.1, 0.005) << "frame " << f;
      // Alpha must rise strictly up to frame 95 and fall strictly after it.
      EXPECT_EQ(alpha > previous, f <= 95) << "frame " << f;
    }
    previous = alpha;
  }
}

}  // namespace
}  // namespace tovra::movie::testing
