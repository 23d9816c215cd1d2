// The geometry of a shape or glyph as the drawing code wants it: for each drawing
// layer, closed contours per fill style and connected paths per line style, curves
// already flattened, all in the character's own units (twips, or EM units for glyphs).
// Built once per character and reused every frame; only the transform changes.
#pragma once

#include <cstdint>
#include <vector>

#include "swf/format/types.h"

namespace tovra::swf {

struct OutlinePoint {
  float x = 0, y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

using Polyline = std::vector<OutlinePoint>;

// One fill style's region: contours oriented with the region on their right,
// to be filled even-odd.
struct OutlineFill {
  std::uint32_t style = 0;  // 1-based index into the layer's fill styles
  std::vector<Polyline> contours;
};

struct OutlineStroke {
  std::uint32_t style = 0;  // 1-based index into the layer's line styles
  std::vector<Polyline> paths;
  std::vector<bool> closed;  // per path: ends where it starts, so it gets a join there
};

struct OutlineLayer {
  const StyleArrays* styles = nullptr;  // points into the Shape the outline was built from
  std::vector<OutlineFill> fills;       // ascending style index
  std::vector<OutlineStroke> strokes;   // ascending style index
};

struct Outline {
  std::vector<OutlineLayer> layers;
};

// Curves are split until the chord strays less than `tolerance` units from the curve.
// The outline keeps a pointer to shape.styles (and new styles in its records): the shape
// must outlive it.
Outline BuildOutline(const Shape& shape, float tolerance);

}  // namespace tovra::swf
