// Paints turned into rows of premultiplied colour, sampled at pixel centres.
#pragma once

#include "swf/raster/paint.h"

namespace tovra::raster {

// Colours for pixels x..x+count-1 of row y. Not for solid paints, which need no row.
void ShadeGradient(const GradientPaint& paint, int x, int y, int count, Pixel* out);
// The image must be non-empty.
void ShadeBitmap(const BitmapPaint& paint, int x, int y, int count, Pixel* out);

}  // namespace tovra::raster
