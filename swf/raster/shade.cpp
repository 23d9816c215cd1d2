#include "swf/raster/shade.h"

#include <algorithm>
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

// Fixed point for stepping along a row: 16 fraction bits, positions below 2^30.
constexpr int kFixedShift = 16;
constexpr long long kFixedOne = 1LL << kFixedShift;
constexpr long long kFixedHalf = kFixedOne / 2;
constexpr double kFixedLimit = 1 << 30;

long long SampleIndex(double u) {
  if (!(std::fabs(u) < kSampleLimit)) return 0;
  return static_cast<long long>(std::floor(u));
}

int Place(long long i, int size, bool repeat) {
  if (i >= 0 && i < size) return static_cast<int>(i);
  if (repeat) {
    long long m = i % size;
    return static_cast<int>(m < 0 ? m + size : m);
  }
  return i < 0 ? 0 : i >= size ? size - 1 : static_cast<int>(i);
}

// Colour transforms that only scale alpha are the common fade; in premultiplied form
// they scale every channel alike, with no division.
bool ScalesAlphaOnly(const ColorTransform& c) {
  return c.mult_r == ColorTransform::kUnit && c.mult_g == ColorTransform::kUnit &&
         c.mult_b == ColorTransform::kUnit && c.add_r == 0 && c.add_g == 0 && c.add_b == 0 &&
         c.add_a == 0 && c.mult_a >= 0 && c.mult_a <= ColorTransform::kUnit;
}

// Image sampling in fixed point: positions in 1/65536 pixel, stepped along the row.
struct FixedStepper {
  long long u, v, du, dv;
};

bool MakeStepper(double u, double v, double du, double dv, int count, FixedStepper& s) {
  double u1 = u + du * count, v1 = v + dv * count;
  for (double c : {u, v, u1, v1}) {
    if (!(std::fabs(c) < kFixedLimit)) return false;
  }
  s = {std::llround(u * kFixedOne), std::llround(v * kFixedOne), std::llround(du * kFixedOne),
       std::llround(dv * kFixedOne)};
  return true;
}

// Whether every sample of the row lies inside the image, `margin` pixels clear of its
// right and bottom edges, so that no sample needs wrapping or clamping.
bool StaysInside(const FixedStepper& s, int count, int w, int h, int margin) {
  long long u_last = s.u + s.du * (count - 1), v_last = s.v + s.dv * (count - 1);
  long long u_lo = std::min(s.u, u_last) >> kFixedShift, u_hi = std::max(s.u, u_last) >> kFixedShift;
  long long v_lo = std::min(s.v, v_last) >> kFixedShift, v_hi = std::max(s.v, v_last) >> kFixedShift;
  return u_lo >= 0 && v_lo >= 0 && u_hi + margin < w && v_hi + margin < h;
}

void SampleNearest(const PixelBuffer& image, bool repeat, FixedStepper s, int count, Pixel* out) {
  const int w = image.width, h = image.height;
  if (StaysInside(s, count, w, h, 0)) {
    if (s.dv == 0) {  // an upright image: the whole row comes from one image row
      const Pixel* row = image.Row(static_cast<int>(s.v >> kFixedShift));
      for (int i = 0; i < count; ++i, s.u += s.du) out[i] = row[s.u >> kFixedShift];
      return;
    }
    for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv) {
      out[i] = image.Row(static_cast<int>(s.v >> kFixedShift))[s.u >> kFixedShift];
    }
    return;
  }
  for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv) {
    out[i] = image.At(Place(s.u >> kFixedShift, w, repeat), Place(s.v >> kFixedShift, h, repeat));
  }
}

void SampleBilinear(const PixelBuffer& image, bool repeat, FixedStepper s, int count,
                    Pixel* out) {
  const int w = image.width, h = image.height;
  // Pixel centres sit at half-integers: interpolate between the four around.
  s.u -= kFixedHalf;
  s.v -= kFixedHalf;
  constexpr int kFactorShift = kFixedShift - 8;  // fractions as factors of 256
  auto factor = [](long long f) { return static_cast<unsigned>((f >> kFactorShift) & 0xFF); };
  if (StaysInside(s, count, w, h, 1)) {
    for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv) {
      const Pixel* p = image.Row(static_cast<int>(s.v >> kFixedShift)) + (s.u >> kFixedShift);
      unsigned fx = factor(s.u);
      out[i] = LerpPixel(LerpPixel(p[0], p[1], fx), LerpPixel(p[w], p[w + 1], fx), factor(s.v));
    }
    return;
  }
  for (int i = 0; i < count; ++i, s.u += s.du, s.v += s.dv) {
    long long iu = s.u >> kFixedShift, iv = s.v >> kFixedShift;
    unsigned fx = factor(s.u);
    int x0 = Place(iu, w, repeat), x1 = Place(iu + 1, w, repeat);
    const Pixel* row0 = image.Row(Place(iv, h, repeat));
    const Pixel* row1 = image.Row(Place(iv + 1, h, repeat));
    out[i] = LerpPixel(LerpPixel(row0[x0], row0[x1], fx), LerpPixel(row1[x0], row1[x1], fx),
                       factor(s.v));
  }
}

}  // namespace

void ShadeGradient(const GradientPaint& paint, int x, int y, int count, Pixel* out) {
  const Transform& m = paint.device_to_gradient;
  double px = x + kPixelCentre;
  double py = y + kPixelCentre;
  double gx = m.a * px + m.c * py + m.tx;
  double gy = m.b * px + m.d * py + m.ty;
  const double size = 2 * kGradientHalfSize;
  if (paint.kind == GradientKind::kRadial) {
    for (int i = 0; i < count; ++i, gx += m.a, gy += m.b) {
      out[i] = paint.table[RatioIndex(std::sqrt(gx * gx + gy * gy) / kGradientHalfSize)];
    }
    return;
  }
  // Along a row the ratio of a linear gradient changes by a fixed step.
  double r0 = (gx + kGradientHalfSize) / size * kLastRatio;
  double dr = m.a / size * kLastRatio;
  double r1 = r0 + dr * count;
  if (std::fabs(r0) < kFixedLimit && std::fabs(r1) < kFixedLimit) {
    // The row falls into at most three runs: padded with the first colour, graded,
    // padded with the last. Only the graded run needs a lookup per pixel.
    long long step = std::llround(dr * kFixedOne);
    long long r = std::llround(r0 * kFixedOne) + kFixedHalf;  // rounds to the nearest ratio
    const long long beyond = static_cast<long long>(kGradientTableSize) << kFixedShift;
    const Pixel first = paint.table[0], last = paint.table[kLastRatio];
    if (step == 0) {
      std::fill(out, out + count, paint.table[std::clamp<long long>(r >> kFixedShift, 0, kLastRatio)]);
      return;
    }
    auto ceil_div = [](long long a, long long b) { return (a + b - 1) / b; };
    int i = 0;
    auto pad = [&](long long n, Pixel c) {
      int k = static_cast<int>(std::min<long long>(n, count - i));
      std::fill(out + i, out + i + k, c);
      i += k;
      r += step * k;
    };
    auto grade = [&](long long n) {
      for (int end = i + static_cast<int>(std::min<long long>(n, count - i)); i < end; ++i, r += step) {
        out[i] = paint.table[r >> kFixedShift];
      }
    };
    if (step > 0) {
      if (r < 0) pad(ceil_div(-r, step), first);
      if (r < beyond) grade(ceil_div(beyond - r, step));
      pad(count - i, last);
    } else {
      if (r >= beyond) pad(ceil_div(r - beyond + 1, -step), last);
      if (r >= 0) grade(ceil_div(r + 1, -step));
      pad(count - i, first);
    }
    return;
  }
  for (int i = 0; i < count; ++i, gx += m.a) {
    out[i] = paint.table[RatioIndex((gx + kGradientHalfSize) / size)];
  }
}

void ShadeBitmap(const BitmapPaint& paint, int x, int y, int count, Pixel* out) {
  const PixelBuffer& image = *paint.image;
  const Transform& m = paint.device_to_image;
  double px = x + kPixelCentre;
  double py = y + kPixelCentre;
  double u = m.a * px + m.c * py + m.tx;
  double v = m.b * px + m.d * py + m.ty;
  FixedStepper stepper;
  if (MakeStepper(u, v, m.a, m.b, count, stepper)) {
    if (paint.smooth) {
      SampleBilinear(image, paint.repeat, stepper, count, out);
    } else {
      SampleNearest(image, paint.repeat, stepper, count, out);
    }
  } else {
    // Positions too far out for fixed point (absurd transforms) are all treated alike.
    std::fill(out, out + count, image.At(Place(SampleIndex(u), image.width, paint.repeat),
                                         Place(SampleIndex(v), image.height, paint.repeat)));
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
