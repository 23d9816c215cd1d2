/*
 * Lets a bitmap paint reuse a recoloured copy of its bitmap, cached per source buffer, once the
 * same colour transform comes back in a row.
 */
#include "swf/player/draw_recolor.h"

namespace tovra::player {
namespace {

bool SameColorTransform(const raster::ColorTransform& x, const raster::ColorTransform& y) {
  return x.mult_r == y.mult_r && x.mult_g == y.mult_g && x.mult_b == y.mult_b && x.mult_a == y.mult_a &&
         x.add_r == y.add_r && x.add_g == y.add_g && x.add_b == y.add_b && x.add_a == y.add_a;
}

}  // namespace

void UseRecoloredCopy(raster::BitmapPaint& paint, RecoloredBitmaps& copies) {
  if (!paint.image || paint.color.IsIdentity()) return;
  RecoloredBitmap& entry = copies[paint.image];
  // A different transform restarts the count and drops the old copy.
  if (!SameColorTransform(entry.color, paint.color)) {
    entry.color = paint.color;
    entry.uses = 0;
    entry.pixels = {};
  }
  if (entry.uses < 2) ++entry.uses;
  // The first draw with a transform stays per sample; the second builds the copy.
  if (entry.uses < 2) return;
  if (entry.pixels.pixels.empty()) {
    entry.pixels = *paint.image;
    for (raster::Pixel& p : entry.pixels.pixels) p = paint.color.ApplyPremultiplied(p);
  }
  paint.image = &entry.pixels;
  paint.color = {};
}

}  // namespace tovra::player
