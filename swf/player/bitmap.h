// A bitmap character decoded once at load: what bitmap fills sample. Kept as the
// rasteriser's own image type (premultiplied 0xAARRGGBB words, rows top first) so
// that a bitmap paint uses it without a copy or a conversion.
#pragma once

#include "swf/raster/pixel.h"

namespace tovra::player {

using Bitmap = raster::PixelBuffer;

}  // namespace tovra::player
