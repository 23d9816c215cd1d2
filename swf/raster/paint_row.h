// Composites one row of coverage, painted with a paint, into the target row.
#pragma once

#include <vector>

#include "swf/raster/coverage.h"
#include "swf/raster/paint.h"

namespace tovra::raster {

// True when the paint can leave any mark (a transparent solid or a missing image cannot).
bool PaintsAnything(const Paint& paint);

// Pixels x..x+count-1 of row y; `row` points at pixel x, `coverage` holds one level per
// pixel. `shade` is scratch space, grown as needed.
void PaintRow(Pixel* row, int x, int y, const Coverage* coverage, int count,
              const Paint& paint, std::vector<Pixel>& shade);

}  // namespace tovra::raster
