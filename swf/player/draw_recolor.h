// Bitmaps with a colour transform already applied to every pixel, for bitmaps that keep
// the same colour transform from frame to frame: recolouring each sample anew costs more
// than all the rest of drawing it.
#pragma once

#include <unordered_map>

#include "swf/raster/paint.h"
#include "swf/raster/pixel.h"

namespace tovra::player {

struct RecoloredBitmap {
  raster::ColorTransform color;
  int uses = 0;                // draws in a row with this colour transform, up to 2
  raster::PixelBuffer pixels;  // built at the second use in a row
};

using RecoloredBitmaps = std::unordered_map<const raster::PixelBuffer*, RecoloredBitmap>;

// Swaps a recoloured bitmap paint for a recoloured copy of its bitmap once the same
// colour has come back; a colour that changes every frame (a fade) stays per sample, as
// recolouring the whole bitmap each frame would cost more. The copy lives in `copies`.
void UseRecoloredCopy(raster::BitmapPaint& paint, RecoloredBitmaps& copies);

}  // namespace tovra::player
