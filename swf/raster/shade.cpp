#include "swf/raster/shade.h"

#include <cmath>

#include "swf/raster/composite.h"

namespace tovra::raster {
namespace {

constexpr double kPixelCentre = 0.5;
constexpr int kLastRatio = kGradientTableSize - 1;
// Sample positions further out than this are treated as lying at the origin: they come
// only from absurd transforms, and must not reach an integer conversion.
constexpr double kSampleLimit = 1e9;

int RatioIndex(double t) {
  double r = t * kLastRatio;
  if (!(r > 0)) return 0;  // also NaN
  if (r >= kLastRatio) return kLastRatio;
  return static_cast<int>(r + 0.5);
}

long long SampleIndex(double u) {
  if (!(std::fabs(u) < kSampleLimit)) return 0;
  return static_cast<long long>(std::floor(u));
}

int Place(long long i, int size, bool repeat) {
  if (repeat) {
    long long m = i % size;
    return static_cast<int>(m < 0 ? m + size : m);
  }
  return i < 0 ? 0 : i >= size ? size - 1 : static_cast<int>(i);
}

unsigned FractionFactor(double u) {
  if (!(std::fabs(u) < kSampleLimit)) return 0;
  return static_cast<unsigned>((u - std::floor(u)) * kFullFactor);
}

// Colour transforms that only scale alpha are the common fade; in premultiplied form
// they scale every channel alike, with no division.
bool ScalesAlphaOnly(const ColorTransform& c) {
  return c.mult_r == ColorTransform::kUnit && c.mult_g == ColorTransform::kUnit &&
         c.mult_b == ColorTransform::kUnit && c.add_r == 0 && c.add_g == 0 && c.add_b == 0 &&
         c.add_a == 0 && c.mult_a >= 0 && c.mult_a <= ColorTransform::kUnit;
}

}  // namespace

void ShadeGradient(const GradientPaint& paint, int x, int y, int count, Pixel* out) {
  const Transform& m = paint.device_to_gradient;
  double px = x + kPixelCentre;
  double py = y + kPixelCentre;
  double gx = m.a * px + m.c * py + m.tx;
  double gy = m.b * px + m.d * py + m.ty;
  const double size = 2 * kGradientHalfSize;
  if (paint.kind == GradientKind::kLinear) {
    for (int i = 0; i < count; ++i, gx += m.a) {
      out[i] = paint.table[RatioIndex((gx + kGradientHalfSize) / size)];
    }
  } else {
    for (int i = 0; i < count; ++i, gx += m.a, gy += m.b) {
      out[i] = paint.table[RatioIndex(std::sqrt(gx * gx + gy * gy) / kGradientHalfSize)];
    }
  }
}

void ShadeBitmap(const BitmapPaint& paint, int x, int y, int count, Pixel* out) {
  const PixelBuffer& image = *paint.image;
  const Transform& m = paint.device_to_image;
  double px = x + kPixelCentre;
  double py = y + kPixelCentre;
  double u = m.a * px + m.c * py + m.tx;
  double v = m.b * px + m.d * py + m.ty;
  const int w = image.width;
  const int h = image.height;
  if (paint.smooth) {
    // Pixel centres sit at half-integers: interpolate between the four around.
    u -= kPixelCentre;
    v -= kPixelCentre;
    for (int i = 0; i < count; ++i, u += m.a, v += m.b) {
      long long iu = SampleIndex(u);
      long long iv = SampleIndex(v);
      int x0 = Place(iu, w, paint.repeat), x1 = Place(iu + 1, w, paint.repeat);
      int y0 = Place(iv, h, paint.repeat), y1 = Place(iv + 1, h, paint.repeat);
      unsigned fx = FractionFactor(u);
      unsigned fy = FractionFactor(v);
      Pixel top = LerpPixel(image.At(x0, y0), image.At(x1, y0), fx);
      Pixel bottom = LerpPixel(image.At(x0, y1), image.At(x1, y1), fx);
      out[i] = LerpPixel(top, bottom, fy);
    }
  } else {
    for (int i = 0; i < count; ++i, u += m.a, v += m.b) {
      out[i] = image.At(Place(SampleIndex(u), w, paint.repeat),
                        Place(SampleIndex(v), h, paint.repeat));
    }
  }

  const ColorTransform& color = paint.color;
  if (color.IsIdentity()) return;
  if (ScalesAlphaOnly(color)) {
    for (int i = 0; i < count; ++i) out[i] = ScalePixel(out[i], color.mult_a);
    return;
  }
  for (int i = 0; i < count; ++i) out[i] = color.ApplyPremultiplied(out[i]);
}

}  // namespace tovra::raster
