// The geometry of a shape or glyph as the drawing code wants it: for each drawing
// layer, one path per fill style (closed contours with the region on their right, to be
// filled even-odd) and one path per line style (connected runs of edges), in the
// character's own units (twips, or EM units for glyphs). Built once per character and
// reused every frame; only the transform changes.
#pragma once

#include <cstdint>
#include <vector>

#include "swf/format/types.h"
#include "swf/raster/geometry.h"

namespace tovra::player {

struct OutlineFill {
  std::uint32_t style = 0;  // 1-based index into the layer's fill styles
  raster::Path path;
};

struct OutlineStroke {
  std::uint32_t style = 0;  // 1-based index into the layer's line styles
  raster::Path path;        // a run that ends where it starts is closed (joined there)
};

struct OutlineLayer {
  const swf::StyleArrays* styles = nullptr;  // points into the Shape it was built from
  std::vector<OutlineFill> fills;            // ascending style index
  std::vector<OutlineStroke> strokes;        // ascending style index
};

struct Outline {
  std::vector<OutlineLayer> layers;
};

// The outline points into `shape` (its style arrays): the shape must outlive it.
Outline BuildOutline(const swf::Shape& shape);

}  // namespace tovra::player
