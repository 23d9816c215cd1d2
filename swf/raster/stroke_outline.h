// The area a round-capped, round-joined pen of a given width sweeps along a polyline,
// as closed contours to be filled with the non-zero rule.
#pragma once

#include "swf/raster/flatten.h"

namespace tovra::raster {

// `outline` receives the contours (its previous content is dropped). Nothing is produced
// for a width that is not a positive finite number.
void BuildStrokeOutline(const FlatPath& centre, double width, FlatPath& outline);

}  // namespace tovra::raster
