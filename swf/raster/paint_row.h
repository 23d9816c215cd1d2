// Composites one row of coverage spans, painted with a paint, into the target row.
#pragma once

#include <span>
#include <vector>

#include "swf/raster/coverage.h"
#include "swf/raster/paint.h"

namespace tovra::raster {

// True when the paint can leave any mark (a transparent solid or a missing image cannot).
bool PaintsAnything(const Paint& paint);

// True when every colour the paint gives is opaque (bitmaps are not inspected: false).
bool IsOpaque(const Paint& paint);

// Colours of the paint for pixels x..x+count-1 of row y.
void ShadeSpan(const Paint& paint, int x, int y, int count, Pixel* out);

// `row` is the target's row y; spans are left to right and do not overlap. `opaque` is
// IsOpaque(paint), worked out once per shape. `shade` is scratch space, grown as needed.
void PaintRow(Pixel* row, int y, std::span<const CoverageSpan> spans, const Paint& paint,
              bool opaque, std::vector<Pixel>& shade);

}  // namespace tovra::raster
