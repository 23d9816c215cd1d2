/*
 * Turns SWF transforms and fill styles into the rasteriser's types. FillPaint picks a solid,
 * gradient or bitmap paint for a fill, and gradients and bitmaps carry the inverse of the fill
 * matrix followed by the world transform, so that each device pixel can be mapped back into
 * gradient or image space.
 */
#include "swf/player/draw_paint.h"

#include <vector>

namespace tovra::player {

raster::Transform ToTransform(const swf::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

raster::ColorTransform ToColorTransform(const swf::ColorTransform& ct) {
  return {ct.mult[0], ct.mult[1], ct.mult[2], ct.mult[3], ct.add[0], ct.add[1], ct.add[2], ct.add[3]};
}

raster::Pixel PaintColor(swf::Rgba color, const raster::ColorTransform& ct) {
  // The colour transform works on straight colour, and premultiplying comes after it.
  return raster::Premultiply(ct.Apply({color.r, color.g, color.b, color.a}));
}

// SWF 5 bitmap fills do not ask for smoothing, so the quality setting decides: only
// "best" smooths an animated movie's bitmaps; under "high" and "autohigh" the reference
// player samples the nearest pixel, and so do we, so that the pictures agree.
bool SmoothBitmaps(const Settings& settings) {
  return settings.quality == Quality::kBest;
}

std::optional<raster::Paint> FillPaint(const swf::FillStyle& fill, const raster::Transform& world,
                                       const raster::ColorTransform& ct,
                                       const Dictionary& dictionary, bool smooth_bitmaps) {
  switch (fill.kind) {
    case swf::FillKind::kSolid:
      return raster::SolidPaint{PaintColor(fill.color, ct)};
    case swf::FillKind::kLinearGradient:
    case swf::FillKind::kRadialGradient: {
      // Fill space to character units, then to device pixels, then inverted; a matrix that
      // collapses the plane, such as one with zero scale, has no inverse, and the fill paints
      // nothing.
      const auto to_gradient = ToTransform(fill.matrix).Then(world).Inverse();
      if (!to_gradient) return std::nullopt;
      std::vector<raster::GradientStop> stops;
      stops.reserve(fill.gradient.size());
      for (const swf::GradientStop& stop : fill.gradient) {
        const swf::Rgba c = stop.color;
        // Stop colours go through the colour transform but, unlike PaintColor, are not
        // premultiplied here.
        stops.push_back({stop.ratio, ct.Apply({c.r, c.g, c.b, c.a})});
      }
      raster::GradientPaint paint;
      paint.kind = fill.kind == swf::FillKind::kLinearGradient ? raster::GradientKind::kLinear
                                                                : raster::GradientKind::kRadial;
      paint.device_to_gradient = *to_gradient;
      paint.table = raster::BuildGradientTable(stops);
      return paint;
    }
    case swf::FillKind::kRepeatingBitmap:
    case swf::FillKind::kClippedBitmap:
    case swf::FillKind::kRepeatingBitmapHard:
    case swf::FillKind::kClippedBitmapHard: {
      const Bitmap* image = dictionary.FindBitmap(fill.bitmap_id);
      const auto to_image = ToTransform(fill.matrix).Then(world).Inverse();
      if (!image || !to_image) return std::nullopt;
      raster::BitmapPaint paint;
      paint.image = image;
      paint.device_to_image = *to_image;
      // Both repeating kinds tile and both clipped kinds do not; smoothing comes from the
      // settings, whatever the kind.
      paint.repeat = fill.kind == swf::FillKind::kRepeatingBitmap ||
                     fill.kind == swf::FillKind::kRepeatingBitmapHard;
      paint.smooth = smooth_bitmaps;
      // The colour transform stays on the paint and is applied to each sample.
      paint.color = ct;
      return paint;
    }
  }
  return std::nullopt;
}

}  // namespace tovra::player
