// The SWF file format as plain data: one struct per record and per tag.
// The reader fills these from bytes, the writer turns them back into bytes,
// the player and the movie builder work on them. Nothing here knows about
// windows or about drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tovra::swf {

// 1/20 of a logical pixel: every coordinate of shapes, matrices and the stage.
using Twips = std::int32_t;
constexpr int kTwipsPerPixel = 20;

// A damaged or unsupported movie: what went wrong and at which byte offset.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " at offset " + std::to_string(offset)), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

struct Rect {
  Twips x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  bool operator==(const Rect&) const = default;
};

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// x' = a*x + c*y + tx ;  y' = b*x + d*y + ty   (a = ScaleX, b = RotateSkew0,
// c = RotateSkew1, d = ScaleY). The file stores a..d as 16.16 fixed point and
// tx, ty as whole twips; the writer rounds to those.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1;
  double tx = 0, ty = 0;
  bool operator==(const Matrix&) const = default;
};

// Per channel r, g, b, a: c' = clamp(c * mult / 256 + add, 0, 255).
// mult is 8.8 fixed point (256 = 1.0).
struct ColorTransform {
  std::array<std::int16_t, 4> mult{256, 256, 256, 256};
  std::array<std::int16_t, 4> add{0, 0, 0, 0};
  bool operator==(const ColorTransform&) const = default;
};

// ---- shapes -------------------------------------------------------------

enum class FillKind : std::uint8_t {
  kSolid = 0x00,
  kLinearGradient = 0x10,
  kRadialGradient = 0x12,
  kRepeatingBitmap = 0x40,
  kClippedBitmap = 0x41,
  kRepeatingBitmapHard = 0x42,
  kClippedBitmapHard = 0x43,
};

struct GradientStop {
  std::uint8_t ratio = 0;
  Rgba color;
  bool operator==(const GradientStop&) const = default;
};

struct FillStyle {
  FillKind kind = FillKind::kSolid;
  Rgba color;                         // kSolid
  Matrix matrix;                      // gradient square or bitmap pixels -> shape twips
  std::vector<GradientStop> gradient; // gradients
  std::uint16_t bitmap_id = 0;        // bitmap fills
  bool operator==(const FillStyle&) const = default;
};

struct LineStyle {
  std::uint16_t width = 20;  // twips
  Rgba color;
  bool operator==(const LineStyle&) const = default;
};

struct StyleArrays {
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
  bool operator==(const StyleArrays&) const = default;
};

// Style indices are 1-based; 0 means "none".
struct StyleChange {
  std::optional<std::array<Twips, 2>> move_to;  // absolute, from the shape origin
  std::optional<std::uint32_t> fill0, fill1, line;
  std::optional<StyleArrays> new_styles;        // DefineShape2/3 only
  bool operator==(const StyleChange&) const = default;
};

struct StraightEdge {
  Twips dx = 0, dy = 0;
  bool operator==(const StraightEdge&) const = default;
};

struct CurvedEdge {  // quadratic: control = pen + (cx, cy), anchor = control + (ax, ay)
  Twips cx = 0, cy = 0, ax = 0, ay = 0;
  bool operator==(const CurvedEdge&) const = default;
};

using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

// SHAPEWITHSTYLE (a shape tag) or SHAPE (a glyph: styles empty).
struct Shape {
  StyleArrays styles;
  std::vector<ShapeRecord> records;
  bool operator==(const Shape&) const = default;
};

struct DefineShape {      // tags 2, 22, 32
  std::uint16_t id = 0;
  int version = 1;        // 1, 2 or 3 (3: colours carry alpha)
  Rect bounds;
  Shape shape;
  bool operator==(const DefineShape&) const = default;
};

// ---- bitmaps ------------------------------------------------------------

struct JpegTables {       // tag 8
  std::vector<std::uint8_t> data;
  bool operator==(const JpegTables&) const = default;
};

struct DefineBits {       // tag 6: image data that uses the file's JpegTables
  std::uint16_t id = 0;
  std::vector<std::uint8_t> data;
  bool operator==(const DefineBits&) const = default;
};

struct DefineBitsJpeg2 {  // tag 21: a complete JPEG stream
  std::uint16_t id = 0;
  std::vector<std::uint8_t> data;
  bool operator==(const DefineBitsJpeg2&) const = default;
};

struct DefineBitsJpeg3 {  // tag 35: JPEG plus zlib-compressed alpha
  std::uint16_t id = 0;
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> alpha_zlib;
  bool operator==(const DefineBitsJpeg3&) const = default;
};

struct DefineBitsLossless {  // tags 20 and 36
  std::uint16_t id = 0;
  bool has_alpha = false;    // tag 36 (DefineBitsLossless2)
  std::uint8_t format = 3;   // 3: palette, 4: 15-bit, 5: 24/32-bit
  std::uint16_t width = 0, height = 0;
  std::uint16_t palette_size = 0;        // format 3: number of entries (1..256)
  std::vector<std::uint8_t> zlib_data;   // as stored
  bool operator==(const DefineBitsLossless&) const = default;
};

// ---- fonts and text -----------------------------------------------------

struct DefineFont {       // tag 10: glyph outlines on the 1024-unit EM square
  std::uint16_t id = 0;
  std::vector<Shape> glyphs;
  bool operator==(const DefineFont&) const = default;
};

struct DefineFontInfo {   // tag 13
  std::uint16_t font_id = 0;
  std::string name;
  std::uint8_t flags = 0;  // bit 3 ANSI, bit 2 italic, bit 1 bold, bit 0 wide codes
  std::vector<std::uint16_t> codes;
  bool operator==(const DefineFontInfo&) const = default;
};

struct FontLayout {
  std::uint16_t ascent = 0, descent = 0;
  std::int16_t leading = 0;
  std::vector<std::int16_t> advances;
  std::vector<Rect> bounds;
  bool operator==(const FontLayout&) const = default;
};

struct DefineFont2 {      // tag 48
  std::uint16_t id = 0;
  std::uint8_t flags = 0;  // as stored; the writer sets wide offsets/codes as needed
  std::uint8_t language = 0;
  std::string name;
  std::vector<Shape> glyphs;
  std::vector<std::uint16_t> codes;
  std::optional<FontLayout> layout;
  bool operator==(const DefineFont2&) const = default;
};

struct GlyphEntry {
  std::uint32_t index = 0;
  std::int32_t advance = 0;  // twips
  bool operator==(const GlyphEntry&) const = default;
};

struct TextRecord {
  std::optional<std::uint16_t> font_id;  // present together with height
  std::uint16_t height = 0;              // twips, meaningful with font_id
  std::optional<Rgba> color;
  std::optional<std::int16_t> x, y;      // absolute pen position, text space
  std::vector<GlyphEntry> glyphs;
  bool operator==(const TextRecord&) const = default;
};

struct DefineText {       // tags 11 and 33
  std::uint16_t id = 0;
  int version = 1;        // 2: colours carry alpha
  Rect bounds;
  Matrix matrix;
  std::vector<TextRecord> records;
  bool operator==(const DefineText&) const = default;
};

// ---- control tags -------------------------------------------------------

struct SetBackgroundColor {  // tag 9
  Rgba color;
  bool operator==(const SetBackgroundColor&) const = default;
};

struct PlaceObject {      // tags 4 and 26
  int version = 2;        // 1: PlaceObject (always places a character)
  std::uint16_t depth = 0;
  bool move = false;
  std::optional<std::uint16_t> character_id;
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> color_transform;
  std::optional<std::uint16_t> ratio;
  std::optional<std::string> name;
  std::optional<std::uint16_t> clip_depth;
  bool operator==(const PlaceObject&) const = default;
};

struct RemoveObject {     // tags 5 and 28
  std::uint16_t depth = 0;
  std::optional<std::uint16_t> character_id;  // tag 5 only
  bool operator==(const RemoveObject&) const = default;
};

struct ShowFrame {        // tag 1
  bool operator==(const ShowFrame&) const = default;
};

struct FrameLabel {       // tag 43
  std::string name;
  bool operator==(const FrameLabel&) const = default;
};

namespace action {
constexpr std::uint8_t kNextFrame = 0x04;
constexpr std::uint8_t kPreviousFrame = 0x05;
constexpr std::uint8_t kPlay = 0x06;
constexpr std::uint8_t kStop = 0x07;
constexpr std::uint8_t kGotoFrame = 0x81;
}  // namespace action

struct Action {
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;  // only for codes >= 0x80
  bool operator==(const Action&) const = default;
};

struct DoAction {         // tag 12
  std::vector<Action> actions;
  bool operator==(const DoAction&) const = default;
};

struct UnknownTag {       // kept by length so that nothing is lost
  std::uint16_t code = 0;
  std::vector<std::uint8_t> body;
  bool operator==(const UnknownTag&) const = default;
};

struct Tag;

struct DefineSprite {     // tag 39: its own timeline of control tags, End excluded
  std::uint16_t id = 0;
  std::uint16_t frame_count = 0;
  std::vector<Tag> tags;
  bool operator==(const DefineSprite&) const;
};

struct Tag {
  std::variant<SetBackgroundColor, DefineShape, JpegTables, DefineBits, DefineBitsJpeg2,
               DefineBitsJpeg3, DefineBitsLossless, DefineFont, DefineFontInfo, DefineFont2,
               DefineText, DefineSprite, PlaceObject, RemoveObject, ShowFrame, FrameLabel,
               DoAction, UnknownTag>
      body;
  std::size_t offset = 0;  // where the tag's header starts in the file (reader only)
  bool operator==(const Tag& other) const { return body == other.body; }
};

inline bool DefineSprite::operator==(const DefineSprite& o) const {
  return id == o.id && frame_count == o.frame_count && tags == o.tags;
}

// A whole movie; the End tag is implied at the end of `tags`.
struct Movie {
  std::uint8_t version = 5;
  Rect frame_size;
  std::uint16_t frame_rate = 12 << 8;  // 8.8 fixed point
  std::uint16_t frame_count = 1;
  std::vector<Tag> tags;
  bool operator==(const Movie&) const = default;
};

}  // namespace tovra::swf
