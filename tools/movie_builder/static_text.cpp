#include "tools/movie_builder/static_text.h"

#include <algorithm>
#include <cmath>

#include "tools/movie_builder/units.h"

namespace tovra::movie {
namespace {

// Where the baseline sits below the line's middle, as a share of the EM height:
// about half the height of a lower-case letter with ascenders.
constexpr double kBaselineBelowMiddle = 0.35;

}  // namespace

swf::DefineText StaticText(std::uint16_t id, const EmbeddedFont& font, const std::string& text,
                           double height_px, swf::Rgba color) {
  const swf::Twips height = Px(height_px);
  const double em_to_twips = double(height) / kEmSquare;

  // Advances are rounded as a running total, so the line's length does not drift.
  swf::TextRecord record;
  double pen = 0;
  swf::Twips placed = 0;
  for (char c : text) {
    const std::uint32_t glyph = font.GlyphOf(c);
    pen += font.advances[glyph] * em_to_twips;
    const auto next = static_cast<swf::Twips>(std::lround(pen));
    record.glyphs.push_back({glyph, next - placed});
    placed = next;
  }
  const auto x0 = static_cast<swf::Twips>(-placed / 2);
  const auto baseline = static_cast<swf::Twips>(std::lround(kBaselineBelowMiddle * height));
  record.font_id = font.font.id;
  record.height = static_cast<std::uint16_t>(height);
  record.color = color;
  record.x = static_cast<std::int16_t>(x0);
  record.y = static_cast<std::int16_t>(baseline);

  // Bounds: the union of the glyphs' boxes where they stand.
  swf::Rect bounds{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
  swf::Twips x = x0;
  for (const swf::GlyphEntry& entry : record.glyphs) {
    const swf::Rect& box = font.bounds[entry.index];
    auto scaled = [&](swf::Twips v) { return v * em_to_twips; };
    bounds.x_min = std::min(bounds.x_min, x + static_cast<swf::Twips>(std::floor(scaled(box.x_min))));
    bounds.x_max = std::max(bounds.x_max, x + static_cast<swf::Twips>(std::ceil(scaled(box.x_max))));
    bounds.y_min = std::min(bounds.y_min, baseline + static_cast<swf::Twips>(std::floor(scaled(box.y_min))));
    bounds.y_max = std::max(bounds.y_max, baseline + static_cast<swf::Twips>(std::ceil(scaled(box.y_max))));
    x += entry.advance;
  }

  swf::DefineText tag;
  tag.id = id;
  tag.version = 1;
  tag.bounds = bounds;
  tag.records = {record};
  return tag;
}

}  // namespace tovra::movie
