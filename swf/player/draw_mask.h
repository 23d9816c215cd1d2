// Clipping layers: what a mask object covers decides how much of the objects it clips
// shows. The clipped objects are drawn into a layer of their own, the mask into
// another, and the layer is then put down through the mask.
#pragma once

#include "swf/raster/pixel.h"

namespace tovra::player {

// Composites `layer` over `target` ("source over"), each pixel weighted by the alpha of
// the same pixel of `mask`. All three have the same size.
void CompositeThroughMask(const raster::PixelBuffer& layer, const raster::PixelBuffer& mask,
                          raster::PixelBuffer& target);

}  // namespace tovra::player
