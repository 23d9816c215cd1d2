// Writes the small movies the picture tests draw, each showing one part of drawing:
//   gradients   linear and radial gradients, outlines, a shape reaching into the band
//   shapes      a rotated square, curves, even-odd holes, shared edges, thick strokes
//   bitmaps     repeating and clipped bitmap fills, alpha, palettes, a JPEG, a colour transform
//   text        DefineFont/DefineText and DefineFont2/DefineText2 glyphs
//   sprite      a sprite's own timeline, nested colour transforms, alpha per object
//   mask        a clipping layer over the objects up to its clip depth
// Deterministic: the same program writes the same bytes. Usage: make_fixtures OUTDIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <zlib.h>

#include "swf/format/types.h"
#include "swf/format/writer.h"

namespace tovra::swf {
namespace {

Twips Px(double pixels) { return static_cast<Twips>(std::lround(pixels * kTwipsPerPixel)); }
// Line widths and text heights are unsigned 16-bit twips, text offsets signed 16-bit.
std::uint16_t Size16(double pixels) { return static_cast<std::uint16_t>(Px(pixels)); }
std::int16_t Offset16(double pixels) { return static_cast<std::int16_t>(Px(pixels)); }

// Bitmap fills map image pixels to twips: 20 twips per pixel shows an image 1:1.
constexpr double kBitmapUnit = kTwipsPerPixel;
// Gradient fills map the 32768-unit gradient square onto the shape.
constexpr double kGradientSquare = 32768;

Movie NewMovie(int width_px, int height_px, std::uint16_t frames = 1) {
  Movie movie;
  movie.version = 5;
  movie.frame_size = {0, Px(width_px), 0, Px(height_px)};
  movie.frame_count = frames;
  movie.tags.push_back({SetBackgroundColor{{255, 255, 255, 255}}});
  return movie;
}

Matrix Translate(double x_px, double y_px) { return {1, 0, 0, 1, double(Px(x_px)), double(Px(y_px))}; }

Matrix RotateScale(double degrees, double scale, double x_px, double y_px) {
  const double r = degrees * std::numbers::pi / 180;
  return {scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r),
          double(Px(x_px)), double(Px(y_px))};
}

StyleChange Select(std::optional<std::uint32_t> fill0, std::optional<std::uint32_t> fill1,
                   std::optional<std::uint32_t> line, Twips x, Twips y) {
  StyleChange change;
  change.move_to = std::array<Twips, 2>{x, y};
  change.fill0 = fill0;
  change.fill1 = fill1;
  change.line = line;
  return change;
}

// A rectangle traced clockwise on screen: its inside is on the right, fill1.
void AddRect(Shape& shape, double x, double y, double w, double h, std::uint32_t fill,
             std::uint32_t line) {
  shape.records.push_back(Select(0, fill, line, Px(x), Px(y)));
  shape.records.push_back(StraightEdge{Px(w), 0});
  shape.records.push_back(StraightEdge{0, Px(h)});
  shape.records.push_back(StraightEdge{-Px(w), 0});
  shape.records.push_back(StraightEdge{0, -Px(h)});
}

// A circle of eight quadratic curves, traced clockwise.
void AddCircle(Shape& shape, double cx, double cy, double r, std::uint32_t fill, std::uint32_t line) {
  const double step = std::numbers::pi / 4;
  const double control_r = r / std::cos(step / 2);
  auto at = [&](double angle, double radius) {
    return std::array<Twips, 2>{Px(cx + radius * std::cos(angle)), Px(cy + radius * std::sin(angle))};
  };
  std::array<Twips, 2> pen = at(0, r);
  shape.records.push_back(Select(0, fill, line, pen[0], pen[1]));
  for (int i = 0; i < 8; ++i) {
    const auto control = at((i + 0.5) * step, control_r);
    const auto anchor = i == 7 ? at(0, r) : at((i + 1) * step, r);
    shape.records.push_back(
        CurvedEdge{control[0] - pen[0], control[1] - pen[1], anchor[0] - control[0], anchor[1] - control[1]});
    pen = anchor;
  }
}

FillStyle Solid(Rgba color) { return {FillKind::kSolid, color, {}, {}, 0}; }

FillStyle Linear(double x, double y, double w, double h, std::vector<GradientStop> stops) {
  Matrix m{Px(w) / kGradientSquare, 0, 0, Px(h) / kGradientSquare, double(Px(x + w / 2)), double(Px(y + h / 2))};
  return {FillKind::kLinearGradient, {}, m, std::move(stops), 0};
}

FillStyle Radial(double cx, double cy, double r, std::vector<GradientStop> stops) {
  const double s = Px(2 * r) / kGradientSquare;
  return {FillKind::kRadialGradient, {}, {s, 0, 0, s, double(Px(cx)), double(Px(cy))}, std::move(stops), 0};
}

FillStyle BitmapFill(FillKind kind, std::uint16_t id, Matrix m) { return {kind, {}, m, {}, id}; }

Tag Place(std::uint16_t depth, std::uint16_t id, Matrix m,
          std::optional<ColorTransform> ct = std::nullopt) {
  PlaceObject place;
  place.depth = depth;
  place.character_id = id;
  place.matrix = m;
  place.color_transform = ct;
  return {place};
}

Tag Move(std::uint16_t depth, Matrix m) {
  PlaceObject place;
  place.depth = depth;
  place.move = true;
  place.matrix = m;
  return {place};
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw) {
  uLongf size = compressBound(raw.size());
  std::vector<std::uint8_t> out(size);
  compress2(out.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

// ---- the movies ---------------------------------------------------------

Movie Gradients() {
  Movie movie = NewMovie(200, 150);
  DefineShape panel{1, 1, {0, Px(200), 0, Px(150)}, {}};
  panel.shape.styles.fills = {Linear(0, 0, 200, 150, {{0, {0, 0, 153}}, {128, {220, 40, 40}}, {255, {0, 0, 102}}})};
  panel.shape.styles.lines = {{20, {0, 0, 0}}};
  AddRect(panel.shape, 0.5, 0.5, 199, 149, 1, 1);
  movie.tags.push_back({panel});

  // Reaches 30 pixels left of the stage: the band beside the stage shows it.
  DefineShape disc{2, 3, {Px(-50), Px(50), Px(-50), Px(50)}, {}};
  disc.shape.styles.fills = {Radial(0, 0, 50, {{0, {255, 255, 255, 255}}, {160, {40, 200, 40, 200}}, {255, {40, 200, 40, 0}}})};
  AddCircle(disc.shape, 0, 0, 50, 1, 0);
  movie.tags.push_back({disc});

  // A gradient turned with its shape, with a thick translucent outline.
  DefineShape bar{3, 3, {Px(-42), Px(42), Px(-17), Px(17)}, {}};
  bar.shape.styles.fills = {Linear(-40, -15, 80, 30, {{0, {255, 255, 0, 255}}, {255, {0, 160, 0, 255}}})};
  bar.shape.styles.lines = {{Size16(4), {255, 255, 255, 128}}};
  AddRect(bar.shape, -40, -15, 80, 30, 1, 1);
  movie.tags.push_back({bar});

  movie.tags.push_back(Place(1, 1, {}));
  movie.tags.push_back(Place(2, 2, Translate(20, 110)));
  movie.tags.push_back(Place(3, 3, RotateScale(-30, 1, 130, 60)));
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

Movie Shapes() {
  Movie movie = NewMovie(200, 150);
  DefineShape square{1, 1, {Px(-52), Px(52), Px(-52), Px(52)}, {}};
  square.shape.styles.fills = {Solid({0, 0, 102})};
  square.shape.styles.lines = {{Size16(2), {255, 255, 255}}};
  AddRect(square.shape, -50, -50, 100, 100, 1, 1);
  movie.tags.push_back({square});

  DefineShape misc{2, 2, {0, Px(200), 0, Px(150)}, {}};
  misc.shape.styles.fills = {Solid({255, 140, 0}), Solid({200, 0, 160}), Solid({0, 170, 220})};
  misc.shape.styles.lines = {{0, {0, 0, 0}}, {Size16(8), {30, 120, 30}}};
  // A circle with a hairline outline.
  AddCircle(misc.shape, 150, 40, 30, 1, 1);
  // Two squares given only with fill0 (traced anticlockwise): even-odd leaves a hole
  // where they overlap.
  for (auto [x, y] : {std::pair{110.0, 85.0}, std::pair{135.0, 105.0}}) {
    misc.shape.records.push_back(Select(2, 0, 0, Px(x), Px(y)));
    misc.shape.records.push_back(StraightEdge{0, Px(35)});
    misc.shape.records.push_back(StraightEdge{Px(35), 0});
    misc.shape.records.push_back(StraightEdge{0, -Px(35)});
    misc.shape.records.push_back(StraightEdge{-Px(35), 0});
  }
  // Two fills meeting along one edge that carries both: no seam may show between them.
  // The shared edge names its fills on the wrong sides; the reference player fills both
  // squares whole all the same.
  misc.shape.records.push_back(Select(0, 3, 0, Px(10), Px(120)));
  misc.shape.records.push_back(StraightEdge{Px(30), 0});
  misc.shape.records.push_back(Select(3, 1, 0, Px(40), Px(120)));  // the shared edge
  misc.shape.records.push_back(StraightEdge{0, Px(25)});
  misc.shape.records.push_back(Select(0, 3, 0, Px(40), Px(145)));
  misc.shape.records.push_back(StraightEdge{-Px(30), 0});
  misc.shape.records.push_back(StraightEdge{0, -Px(25)});
  misc.shape.records.push_back(Select(0, 1, 0, Px(40), Px(120)));
  misc.shape.records.push_back(StraightEdge{Px(30), 0});
  misc.shape.records.push_back(StraightEdge{0, Px(25)});
  misc.shape.records.push_back(StraightEdge{-Px(30), 0});
  // An open zig-zag with a thick stroke: round caps at both ends, round joins.
  misc.shape.records.push_back(Select(0, 0, 2, Px(90), Px(20)));
  misc.shape.records.push_back(StraightEdge{Px(15), Px(40)});
  misc.shape.records.push_back(StraightEdge{Px(15), -Px(30)});
  misc.shape.records.push_back(CurvedEdge{Px(20), Px(40), Px(10), -Px(5)});
  movie.tags.push_back({misc});

  movie.tags.push_back(Place(1, 1, RotateScale(30, 0.6, 50, 55)));
  movie.tags.push_back(Place(2, 2, {}));
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

Movie Bitmaps() {
  Movie movie = NewMovie(200, 150);
  // 4 x 4 opaque colours, stored 24-bit (format 5: X, R, G, B per pixel).
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      rgb.insert(rgb.end(), {255, std::uint8_t(x * 80), std::uint8_t(y * 80), std::uint8_t((x + y) % 2 ? 220 : 30)});
    }
  }
  movie.tags.push_back({DefineBitsLossless{10, false, 5, 4, 4, 0, Deflate(rgb)}});

  // 2 x 2 with alpha (premultiplied A, R, G, B): opaque red, half green, clear, quarter white.
  const std::vector<std::uint8_t> argb = {255, 255, 0, 0, 128, 0, 128, 0, 0, 0, 0, 0, 64, 64, 64, 64};
  movie.tags.push_back({DefineBitsLossless{11, true, 5, 2, 2, 0, Deflate(argb)}});

  // An 8-bit palette image with transparency, like the movie's own picture: the palette
  // as R, G, B, A entries, then the indices, each row padded to 4 bytes (6 -> 8).
  std::vector<std::uint8_t> indexed = {200, 60, 60, 255, 60, 200, 60, 255, 0, 0, 0, 0, 60, 60, 200, 255};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) indexed.push_back(x < 6 ? std::uint8_t((x / 2 + y) % 4) : 0);
  }
  movie.tags.push_back({DefineBitsLossless{12, true, 3, 6, 6, 4, Deflate(indexed)}});

  // A 16 x 16 photograph-like JPEG: smooth colour ramps.
  std::vector<std::uint8_t> photo;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) photo.insert(photo.end(), {std::uint8_t(x * 16), std::uint8_t(y * 16), 128});
  }
  std::vector<std::uint8_t> jpeg;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &jpeg, 16, 16, 3, photo.data(), 95);
  movie.tags.push_back({DefineBitsJpeg2{13, jpeg}});

  // Repeating, 10 stage pixels per image pixel, over a larger square: the pattern tiles.
  DefineShape tiles{1, 1, {Px(5), Px(75), Px(5), Px(75)}, {}};
  tiles.shape.styles.fills = {BitmapFill(FillKind::kRepeatingBitmap, 10, {10 * kBitmapUnit, 0, 0, 10 * kBitmapUnit, double(Px(5)), double(Px(5))})};
  AddRect(tiles.shape, 5, 5, 70, 70, 1, 0);
  movie.tags.push_back({tiles});

  // Clipped and turned: the edge pixels reach past the image.
  DefineShape clipped{2, 1, {Px(-35), Px(35), Px(-35), Px(35)}, {}};
  clipped.shape.styles.fills = {BitmapFill(FillKind::kClippedBitmap, 10, {5 * kBitmapUnit, 0, 0, 5 * kBitmapUnit, double(Px(-10)), double(Px(-10))})};
  AddRect(clipped.shape, -35, -35, 70, 70, 1, 0);
  movie.tags.push_back({clipped});

  // Alpha pixels over the tiles.
  DefineShape glass{3, 1, {0, Px(40), 0, Px(40)}, {}};
  glass.shape.styles.fills = {BitmapFill(FillKind::kClippedBitmap, 11, {20 * kBitmapUnit, 0, 0, 20 * kBitmapUnit, 0, 0})};
  AddRect(glass.shape, 0, 0, 40, 40, 1, 0);
  movie.tags.push_back({glass});

  DefineShape palette{4, 1, {0, Px(48), 0, Px(48)}, {}};
  palette.shape.styles.fills = {BitmapFill(FillKind::kClippedBitmap, 12, {8 * kBitmapUnit, 0, 0, 8 * kBitmapUnit, 0, 0})};
  AddRect(palette.shape, 0, 0, 48, 48, 1, 0);
  movie.tags.push_back({palette});

  DefineShape photo_shape{5, 1, {0, Px(64), 0, Px(64)}, {}};
  photo_shape.shape.styles.fills = {BitmapFill(FillKind::kClippedBitmap, 13, {4 * kBitmapUnit, 0, 0, 4 * kBitmapUnit, 0, 0})};
  AddRect(photo_shape.shape, 0, 0, 64, 64, 1, 0);
  movie.tags.push_back({photo_shape});

  movie.tags.push_back(Place(1, 1, {}));
  movie.tags.push_back(Place(2, 2, RotateScale(20, 1, 120, 40)));
  movie.tags.push_back(Place(3, 3, Translate(30, 30)));
  // Green alone, red and blue removed, green lowered, opacity lowered.
  ColorTransform green_only;
  green_only.mult = {0, 256, 0, 256};
  green_only.add = {0, -51, 0, -93};
  movie.tags.push_back(Place(4, 4, Translate(10, 90), green_only));
  movie.tags.push_back(Place(5, 5, Translate(80, 82)));
  movie.tags.push_back(Place(6, 4, Translate(150, 95)));
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

// Glyphs on the 1024-unit EM square, baseline at 0, drawn upwards (negative y).
Shape Glyph(std::vector<std::vector<std::array<Twips, 2>>> contours, bool curved = false) {
  Shape glyph;
  for (const auto& contour : contours) {
    StyleChange start;
    start.move_to = contour[0];
    if (glyph.records.empty()) start.fill0 = 1;
    glyph.records.push_back(start);
    for (std::size_t i = 1; i <= contour.size(); ++i) {
      const auto& from = contour[i - 1];
      const auto& to = contour[i % contour.size()];
      if (curved) {
        // Bulges each side outwards a little, so the glyph has curves.
        const Twips mx = (from[0] + to[0]) / 2 + (to[1] - from[1]) / 4;
        const Twips my = (from[1] + to[1]) / 2 - (to[0] - from[0]) / 4;
        glyph.records.push_back(CurvedEdge{mx - from[0], my - from[1], to[0] - mx, to[1] - my});
      } else {
        glyph.records.push_back(StraightEdge{to[0] - from[0], to[1] - from[1]});
      }
    }
  }
  return glyph;
}

std::vector<Shape> Glyphs() {
  return {
      // 0 "T"
      Glyph({{{50, -700}, {650, -700}, {650, -580}, {410, -580}, {410, 0}, {290, 0}, {290, -580}, {50, -580}}}),
      // 1 "O": the inner contour runs the other way, as outline fonts draw holes
      Glyph({{{100, -350}, {350, -720}, {600, -350}, {350, 20}}, {{230, -350}, {350, -140}, {470, -350}, {350, -560}}}, true),
      // 2 "L"
      Glyph({{{80, -700}, {200, -700}, {200, -120}, {560, -120}, {560, 0}, {80, 0}}}),
      // 3 a triangle reaching below the baseline
      Glyph({{{60, 200}, {300, -500}, {540, 200}}}),
  };
}

Movie Text() {
  Movie movie = NewMovie(200, 150);
  movie.tags.push_back({DefineFont{1, Glyphs()}});
  movie.tags.push_back({DefineFontInfo{1, "Fixture", 0x08, {'T', 'O', 'L', 'V'}}});
  DefineFont2 font2;
  font2.id = 2;
  font2.flags = 0x10;
  font2.name = "Fixture Two";
  font2.glyphs = Glyphs();
  font2.codes = {'T', 'O', 'L', 'V'};
  movie.tags.push_back({font2});

  // "TOLT" in 40-pixel glyphs, the second line smaller and in another colour.
  DefineText text{3, 1, {0, Px(200), Px(-40), Px(60)}, {}, {}};
  text.records.push_back({1, Size16(40), Rgba{204, 204, 204}, Offset16(5), Offset16(40), {{0, Px(26)}, {1, Px(28)}, {2, Px(26)}, {0, Px(26)}}});
  text.records.push_back({1, Size16(20), Rgba{255, 200, 0}, std::nullopt, Offset16(65), {{3, Px(14)}, {1, Px(14)}}});
  movie.tags.push_back({text});

  DefineText text2{4, 2, {0, Px(200), Px(-40), Px(20)}, {1, 0, 0, 1, double(Px(10)), 0}, {}};
  text2.records.push_back({2, Size16(30), Rgba{255, 40, 40, 160}, 0, 0, {{1, Px(16)}, {1, Px(16)}, {3, Px(20)}, {2, Px(20)}}});
  movie.tags.push_back({text2});

  movie.tags.push_back(Place(1, 3, Translate(10, 20)));
  movie.tags.push_back(Place(2, 4, RotateScale(90, 1, 160, 20)));
  ColorTransform blue;
  blue.mult = {0, 0, 256, 256};
  blue.add = {0, 0, 0, 0};
  movie.tags.push_back(Place(3, 3, RotateScale(-15, 0.8, 20, 120), blue));
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

Movie Sprite() {
  Movie movie = NewMovie(200, 150);
  DefineShape red{1, 1, {0, Px(60), 0, Px(60)}, {}};
  red.shape.styles.fills = {Solid({220, 30, 30})};
  red.shape.styles.lines = {{20, {0, 0, 0}}};
  AddRect(red.shape, 0, 0, 60, 60, 1, 1);
  movie.tags.push_back({red});

  // Three frames: a plain square and a tinted one that moves over it each frame.
  ColorTransform tint;
  tint.mult = {128, 256, 256, 256};
  tint.add = {0, 60, 120, 0};
  DefineSprite sprite{2, 3, {}};
  sprite.tags.push_back(Place(1, 1, {}));
  sprite.tags.push_back(Place(2, 1, Translate(20, 20), tint));
  sprite.tags.push_back({ShowFrame{}});
  sprite.tags.push_back(Move(2, Translate(35, 10)));
  sprite.tags.push_back({ShowFrame{}});
  sprite.tags.push_back(Move(2, Translate(50, 0)));
  sprite.tags.push_back({ShowFrame{}});
  movie.tags.push_back({sprite});

  movie.tags.push_back(Place(1, 2, Translate(10, 10)));
  // Half transparent and darkened: each square is drawn half transparent on its own,
  // so where they overlap the lower one shows through the upper.
  ColorTransform faded;
  faded.mult = {200, 200, 200, 128};
  faded.add = {0, 0, 40, 0};
  movie.tags.push_back(Place(2, 2, RotateScale(10, 1, 100, 60), faded));
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

Movie Mask() {
  Movie movie = NewMovie(200, 150);
  DefineShape disc{1, 1, {Px(-60), Px(60), Px(-60), Px(60)}, {}};
  disc.shape.styles.fills = {Solid({255, 0, 255})};
  disc.shape.styles.lines = {{Size16(6), {255, 255, 0}}};  // a mask's outline does not count
  AddCircle(disc.shape, 0, 0, 60, 1, 1);
  movie.tags.push_back({disc});
  DefineShape stripes{2, 1, {0, Px(200), 0, Px(150)}, {}};
  stripes.shape.styles.fills = {Linear(0, 0, 200, 150, {{0, {255, 60, 0}}, {255, {0, 60, 255}}}), Solid({255, 255, 255})};
  AddRect(stripes.shape, 0, 0, 200, 150, 1, 0);
  for (int i = 0; i < 5; ++i) AddRect(stripes.shape, 10 + i * 40, 0, 12, 150, 2, 0);
  movie.tags.push_back({stripes});
  DefineShape square{3, 1, {0, Px(40), 0, Px(40)}, {}};
  square.shape.styles.fills = {Solid({0, 200, 0})};
  AddRect(square.shape, 0, 0, 40, 40, 1, 0);
  movie.tags.push_back({square});

  // The disc masks depths 2 and 3; the square at depth 4 lies beyond its clip depth.
  Tag mask = Place(1, 1, Translate(100, 75));
  std::get<PlaceObject>(mask.body).clip_depth = 3;
  movie.tags.push_back(mask);
  movie.tags.push_back(Place(2, 2, {}));
  movie.tags.push_back(Place(3, 3, Translate(120, 20)));
  movie.tags.push_back(Place(4, 3, Translate(20, 90)));
  movie.tags.push_back({ShowFrame{}});
  return movie;
}

void Save(const std::filesystem::path& dir, const std::string& name, const Movie& movie) {
  const std::vector<std::uint8_t> bytes = WriteMovie(movie);
  std::ofstream out(dir / (name + ".swf"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

}  // namespace
}  // namespace tovra::swf

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  using namespace tovra::swf;
  try {
    std::filesystem::create_directories(argv[1]);
    Save(argv[1], "gradients", Gradients());
    Save(argv[1], "shapes", Shapes());
    Save(argv[1], "bitmaps", Bitmaps());
    Save(argv[1], "text", Text());
    Save(argv[1], "sprite", Sprite());
    Save(argv[1], "mask", Mask());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fixtures: %s\n", e.what());
    return 1;
  }
  return 0;
}
