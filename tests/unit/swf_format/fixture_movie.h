// A small movie that holds every tag kind the format layer models, with the
// record variants that matter (gradients, bitmap fills, curves, new styles,
// glyphs, text records, sprites, every PlaceObject2 field). The round-trip and
// damaged-movie tests use it, and the fuzzing corpus is made from it.
#pragma once

#include "swf/format/types.h"

namespace tovra::swf::testing {

// Sets only the pen move; no style is selected.
inline StyleChange Move(Twips x, Twips y) {
  StyleChange change;
  change.move_to = std::array<Twips, 2>{x, y};
  return change;
}

// A closed glyph outline. From (0,−size) it goes right by size, curves down by size/2 + size/2,
// then runs left and back up to the start. It closes only when size is even, as every size used
// here is. Glyph shapes carry no style arrays of their own.
inline Shape Glyph(Twips size) {
  StyleChange start = Move(0, -size);
  start.fill0 = 1;
  return {{},
          {start, StraightEdge{size, 0}, CurvedEdge{size / 2, size / 2, -size / 2, size / 2},
           StraightEdge{-size, 0}, StraightEdge{0, -size}}};
}

inline Movie FixtureMovie() {
  Movie movie;
  movie.frame_size = {0, 11000, 0, 8000};
  movie.frame_count = 2;
  // Tags are appended in order. The round-trip test compares them position by position and the
  // rewritten bytes exactly, so this order fixes the expected output.
  auto add = [&](auto body) { movie.tags.push_back(Tag{body, 0}); };

  add(SetBackgroundColor{{10, 20, 30, 255}});
  add(JpegTables{{0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x01, 0xFF, 0xD9}});
  add(DefineBits{1, {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02, 0xFF, 0xD9}});
  add(DefineBitsJpeg2{2, {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xD9}});
  add(DefineBitsJpeg3{3, {0xFF, 0xD8, 0xFF, 0xD9}, {0x78, 0x9C, 0x63, 0x00, 0x00}});
  add(DefineBitsLossless{4, false, 3, 3, 2, 17, {0x78, 0x9C, 0x01, 0x02}});
  add(DefineBitsLossless{5, true, 5, 640, 480, 0, {0x78, 0x9C}});
  // A lossless bitmap with no data at all, the empty edge of that field.
  add(DefineBitsLossless{6, false, 4, 1, 1, 0, {}});

  DefineShape plain;  // gradient, bitmap fill, outline, curves, general lines
  plain.id = 10;
  plain.version = 1;
  plain.bounds = {-20, 4020, -1000, 3010};
  FillStyle gradient;
  gradient.kind = FillKind::kLinearGradient;
  gradient.matrix = {0.125, 0, 0, 0.125, 2048, 2048};
  gradient.gradient = {{0, {0, 0, 153, 255}}, {255, {0, 0, 102, 255}}};
  FillStyle bitmap;
  bitmap.kind = FillKind::kClippedBitmap;
  bitmap.bitmap_id = 4;
  bitmap.matrix = {20, 0, 0, 20, -300, 40};
  // Two fills, a gradient and a clipped bitmap, and one line style of width 20. Fill indices in
  // the records below are 1-based into this list.
  plain.shape.styles = {{gradient, bitmap}, {{20, {0, 0, 0, 255}}}};
  StyleChange start = Move(-20, -1000);
  start.fill1 = 1;
  start.line = 1;
  // A change with no move_to, switching fills mid-path.
  StyleChange swap;
  swap.fill0 = 2;
  swap.fill1 = 0;
  plain.shape.records = {start,
                         StraightEdge{4000, 0},
                         CurvedEdge{100, 100, -100, 3900},
                         StraightEdge{-4000, 10},
                         StraightEdge{0, -4010},
                         swap,
                         Move(0, 0),
                         StraightEdge{-65536, 65535}};
  add(plain);

  // A version-2 copy of the plain shape, because the writer refuses new styles in version 1. Its
  // last change selects fill0 = 1 from the single new fill array.
  DefineShape layered = plain;  // new styles part-way, in a version that allows them
  layered.id = 11;
  layered.version = 2;
  StyleChange next;
  next.line = 0;
  next.new_styles = StyleArrays{{FillStyle{}}, {}};
  StyleChange after = Move(5, 5);
  after.fill0 = 1;
  layered.shape.records.push_back(next);
  layered.shape.records.push_back(after);
  layered.shape.records.push_back(StraightEdge{10, 10});
  add(layered);

  DefineShape alpha;  // RGBA colours, radial gradient, hard-edged repeating bitmap
  alpha.id = 12;
  alpha.version = 3;
  alpha.bounds = {0, 100, 0, 100};
  FillStyle radial = gradient;
  radial.kind = FillKind::kRadialGradient;
  radial.gradient = {{0, {255, 0, 0, 128}}, {128, {0, 255, 0, 0}}, {255, {0, 0, 255, 64}}};
  // A rotation matrix, so the gradient transform's rotate terms are written.
  radial.matrix = {0, 1, -1, 0, 50, 50};
  FillStyle tiles = bitmap;
  tiles.kind = FillKind::kRepeatingBitmapHard;
  alpha.shape.styles = {{radial, tiles}, {{0, {1, 2, 3, 4}}}};
  StyleChange first = Move(0, 0);
  first.fill0 = 2;
  // Only fill 2 (the repeating bitmap) is used.
  alpha.shape.records = {first, StraightEdge{100, 100}};
  add(alpha);

  add(DefineFont{20, {Glyph(700), Glyph(500)}});
  add(DefineFontInfo{20, "Comic Sans MS", 0x08, {'A', 'B'}});
  DefineFont2 font2;
  font2.id = 21;
  font2.flags = 0x94;  // layout, ANSI, wide codes: what the writer sets for this font
  font2.name = "ArenaCondensed";
  font2.glyphs = {Glyph(600), Glyph(900)};
  font2.codes = {'x', 0x263A};
  font2.layout = FontLayout{900, 200, -5, {512, 700}, {{0, 600, -600, 0}, {0, 900, -900, 0}}};
  add(font2);
  // A DefineFont2 with no glyphs, no codes and no layout.
  add(DefineFont2{22, 0, 0, "Empty", {}, {}, std::nullopt});

  DefineText text;
  text.id = 30;
  text.bounds = {0, 4000, -800, 200};
  text.matrix = {1, 0, 0, 1, 0, 0};
  TextRecord opening;
  opening.font_id = 20;
  opening.height = 760;
  opening.color = Rgba{204, 204, 204, 255};
  opening.x = 0;
  opening.y = -40;
  opening.glyphs = {{0, 400}, {1, -12}, {1, 0}};
  TextRecord moved;
  moved.x = 1200;
  // The second record sets only x and new glyphs.
  moved.glyphs = {{0, 400}};
  text.records = {opening, moved};
  add(text);
  DefineText text2 = text;
  text2.id = 31;
  text2.version = 2;
  // A rotated copy in version 2, using the second font and a colour with alpha below 255.
  text2.matrix = {0, 1, -1, 0, 100, 0};
  text2.records[0].font_id = 21;
  text2.records[0].color = Rgba{204, 204, 204, 100};
  text2.records[1].y = 300;
  add(text2);

  PlaceObject child;
  child.depth = 1;
  child.character_id = 12;
  // Scale given as a multiple of 1/65536, so it round-trips exactly through a 16.16 field.
  child.matrix = Matrix{64225 / 65536.0, 0, 0, 64225 / 65536.0, 4800, 4020};
  child.color_transform = ColorTransform{{256, 256, 256, 82}, {0, 0, 0, 0}};
  PlaceObject moving;
  moving.depth = 1;
  // A move with no character id changes the object already at depth 1.
  moving.move = true;
  moving.matrix = Matrix{1, 0.5, -0.5, 1, -30, 0};
  DefineSprite sprite;
  sprite.id = 40;
  sprite.frame_count = 3;
  // Three ShowFrame tags match frame_count 3.
  sprite.tags = {Tag{child, 0},
                 Tag{FrameLabel{"start"}, 0},
                 Tag{ShowFrame{}, 0},
                 Tag{moving, 0},
                 Tag{ShowFrame{}, 0},
                 Tag{RemoveObject{1, std::nullopt}, 0},
                 Tag{DoAction{{{action::kGotoFrame, {0, 0}}, {action::kPlay, {}}}}, 0},
                 Tag{ShowFrame{}, 0}};
  add(sprite);

  PlaceObject old_style;
  old_style.version = 1;
  old_style.depth = 2;
  old_style.character_id = 10;
  old_style.matrix = Matrix{};
  // Multipliers above 256 and negative offsets.
  old_style.color_transform = ColorTransform{{128, 256, 300, 256}, {-10, 0, 5, 0}};
  add(old_style);
  PlaceObject everything;
  everything.depth = 3;
  everything.character_id = 40;
  // A rotation with every optional PlaceObject2 field set.
  everything.matrix = Matrix{0, 1, -1, 0, 6940, 3980};
  everything.color_transform = ColorTransform{{0, 256, 0, 256}, {0, -51, 0, -93}};
  everything.ratio = 7;
  everything.name = "spinner";
  everything.clip_depth = 9;
  add(everything);
  add(UnknownTag{24, {}});
  add(ShowFrame{});
  add(RemoveObject{2, std::uint16_t{10}});
  // Seventy body bytes exceed the 62 that fit in a short tag header, so this tag is written with a
  // long header.
  add(UnknownTag{56, std::vector<std::uint8_t>(70, 0xAB)});
  // Two ShowFrame tags at top level match frame_count 2.
  add(ShowFrame{});
  return movie;
}

}  // namespace tovra::swf::testing
