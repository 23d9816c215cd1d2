/*
 * Builds an SWF embedded font from a font file. LoadEmbeddedFont opens it with FreeType, loads
 * each requested character's unscaled, unhinted outline and walks it with FT_Outline_Decompose,
 * whose callbacks forward to an OutlineSink that writes style-change, straight and curved edge
 * records on the kEmSquare grid with y pointing down. Cubics become quadratics, split in halves
 * while they stray too far. Each glyph also records its code, advance and outward-rounded bounds,
 * and the FreeType holder frees the face and library on every exit, throws included.
 */
#include "tools/movie_builder/embedded_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace tovra::movie {
namespace {

// DefineFontInfo: the code table holds single-byte Windows ANSI codes.
constexpr std::uint8_t kFontInfoAnsi = 0x08;
constexpr int kFillIndex = 1;  // a glyph's single implicit fill

// A cubic may be replaced by one quadratic when they part by less than this many
// EM units (about 1/25 pixel at the movie's text size).
constexpr double kCubicTolerance = 1.0;
// Caps the halving: at most 2^6 = 64 quadratics per cubic, taken even if still over tolerance.
constexpr int kMaxCubicSplits = 6;

struct Point {
  double x = 0, y = 0;
};
Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Collects one glyph's contours as SWF records. Points are kept as whole EM units
// and each edge is the difference of two rounded points, so contours close
// exactly.
class OutlineSink {
 public:
  explicit OutlineSink(double scale) : scale_(scale) {}

  // Moves the records out, so it is called once, after decomposition has finished.
  swf::Shape Take() { return std::move(shape_); }

  void MoveTo(const FT_Vector* to) {
    swf::StyleChange change;
    // The pen is kept as the rounded integers already written, so each edge is a difference of the
    // same integers and a contour returns exactly to its start.
    pen_ = Em(to);
    change.move_to = {pen_[0], pen_[1]};
    // Only the glyph's first record sets fill0; later moves start further contours of the same
    // fill.
    if (shape_.records.empty()) change.fill0 = kFillIndex;
    shape_.records.push_back(change);
  }

  void LineTo(const FT_Vector* to) {
    const auto end = Em(to);
    // Points that round to the same EM unit give no edge.
    if (end == pen_) return;
    shape_.records.push_back(swf::StraightEdge{end[0] - pen_[0], end[1] - pen_[1]});
    pen_ = end;
  }

  void QuadTo(Point control, Point to) {
    const std::array<swf::Twips, 2> c{Round(control.x), Round(control.y)};
    const std::array<swf::Twips, 2> a{Round(to.x), Round(to.y)};
    if (a == pen_ && c == pen_) return;
    if (c == pen_ || c == a) {  // a degenerate curve is a line
      shape_.records.push_back(swf::StraightEdge{a[0] - pen_[0], a[1] - pen_[1]});
    } else {
      shape_.records.push_back(
          swf::CurvedEdge{c[0] - pen_[0], c[1] - pen_[1], a[0] - c[0], a[1] - c[1]});
    }
    pen_ = a;
  }

  void ConicTo(const FT_Vector* control, const FT_Vector* to) { QuadTo(Scaled(control), Scaled(to)); }

  void CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to) {
    // The cubic starts from the pen's rounded position, so its first quadratic begins exactly
    // where the previous edge ended.
    CubicAsQuads({double(pen_[0]), double(pen_[1])}, Scaled(c1), Scaled(c2), Scaled(to), 0);
  }

 private:
  // A quadratic with control (3(c1 + c2) - p0 - p3) / 4 matches the cubic's ends
  // and tangents' mean; split in halves until the two are close enough.
  void CubicAsQuads(Point p0, Point c1, Point c2, Point p3, int depth) {
    // (ex, ey) is the cubic's third difference; sqrt(3)/36 of its length is taken as the distance
    // between cubic and quadratic. A length of 36 gives about 1.73, over the 1.0 tolerance, so the
    // cubic is split.
    const double ex = p3.x - 3 * c2.x + 3 * c1.x - p0.x;
    const double ey = p3.y - 3 * c2.y + 3 * c1.y - p0.y;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(ex, ey);
    if (error <= kCubicTolerance || depth >= kMaxCubicSplits) {
      QuadTo({(3 * (c1.x + c2.x) - p0.x - p3.x) / 4, (3 * (c1.y + c2.y) - p0.y - p3.y) / 4}, p3);
      return;
    }
    // Halving at t = 1/2: a, b, c and then ab, bc are successive midpoints and m lies on the
    // curve. Each half's third difference is an eighth of the whole's, so 1.73 falls to about
    // 0.22.
    const Point a = Mid(p0, c1), b = Mid(c1, c2), c = Mid(c2, p3);
    const Point ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
    CubicAsQuads(p0, a, ab, m, depth + 1);
    CubicAsQuads(m, bc, c, p3, depth + 1);
  }

  // scale_ maps font units onto kEmSquare; negating y turns FreeType's y-up outline into y-down.
  Point Scaled(const FT_Vector* v) const { return {v->x * scale_, -v->y * scale_}; }
  static swf::Twips Round(double v) { return static_cast<swf::Twips>(std::lround(v)); }
  std::array<swf::Twips, 2> Em(const FT_Vector* v) const {
    const Point p = Scaled(v);
    return {Round(p.x), Round(p.y)};
  }

  double scale_;
  swf::Shape shape_;
  std::array<swf::Twips, 2> pen_{0, 0};
};

// Returning 0 lets FreeType go on; user is the OutlineSink handed to FT_Outline_Decompose.
int OnMove(const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->MoveTo(to);
  return 0;
}
int OnLine(const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->LineTo(to);
  return 0;
}
int OnConic(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->ConicTo(control, to);
  return 0;
}
int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<OutlineSink*>(user)->CubicTo(c1, c2, to);
  return 0;
}

// Face is released before the library it was made from.
struct FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace

// The position in characters is the glyph index because LoadEmbeddedFont pushes glyphs in that
// same order.
std::uint32_t EmbeddedFont::GlyphOf(char c) const {
  const auto at = characters.find(c);
  if (at == std::string::npos) throw std::runtime_error(std::string("no glyph for '") + c + "'");
  return static_cast<std::uint32_t>(at);
}

// std::set sorts and drops duplicates, giving the ascending, distinct string LoadEmbeddedFont
// requires.
std::string DistinctCharacters(const std::string& text) {
  const std::set<char> distinct(text.begin(), text.end());
  return std::string(distinct.begin(), distinct.end());
}

EmbeddedFont LoadEmbeddedFont(const std::filesystem::path& file, const std::string& name,
                              const std::string& characters, std::uint16_t id) {
  FreeType ft;
  if (FT_Init_FreeType(&ft.library) != 0 ||
      FT_New_Face(ft.library, file.c_str(), 0, &ft.face) != 0) {
    throw std::runtime_error("FreeType cannot open " + file.string());
  }
  // A face of 2048 units per EM gives scale 0.5, so a 1400-unit advance becomes 700 EM units.
  const double scale = double(kEmSquare) / ft.face->units_per_EM;

  EmbeddedFont font;
  font.font.id = id;
  font.info.font_id = id;
  font.info.name = name;
  font.info.flags = kFontInfoAnsi;
  font.characters = characters;
  // Shift and delta are zero, so FreeType hands coordinates over unchanged.
  const FT_Outline_Funcs funcs{OnMove, OnLine, OnConic, OnCubic, 0, 0};
  for (char c : characters) {
    // Widened through unsigned char so codes above 127 are looked up as 128..255, not as negative
    // numbers.
    const FT_UInt glyph = FT_Get_Char_Index(ft.face, static_cast<unsigned char>(c));
    // Glyph index 0 means the face lacks the character; FT_LOAD_NO_SCALE keeps font units so scale
    // alone converts them.
    if (glyph == 0 ||
        FT_Load_Glyph(ft.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        ft.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      throw std::runtime_error(file.string() + " has no outline for '" + std::string(1, c) + "'");
    }
    OutlineSink sink(scale);
    if (FT_Outline_Decompose(&ft.face->glyph->outline, &funcs, &sink) != 0) {
      throw std::runtime_error(file.string() + ": damaged outline for '" + std::string(1, c) + "'");
    }
    font.font.glyphs.push_back(sink.Take());
    font.info.codes.push_back(static_cast<unsigned char>(c));
    // The advance stays fractional; only outline points and bounds are rounded.
    font.advances.push_back(ft.face->glyph->advance.x * scale);
    FT_BBox box;
    // Bounds round outward (floor of minimums, ceil of maximums); after the y flip the top comes
    // from -yMax and the bottom from -yMin.
    FT_Outline_Get_CBox(&ft.face->glyph->outline, &box);
    font.bounds.push_back({static_cast<swf::Twips>(std::floor(box.xMin * scale)),
                           static_cast<swf::Twips>(std::ceil(box.xMax * scale)),
                           static_cast<swf::Twips>(std::floor(-box.yMax * scale)),
                           static_cast<swf::Twips>(std::ceil(-box.yMin * scale))});
  }
  return font;
}

}  // namespace tovra::movie
