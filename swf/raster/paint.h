// What a filled or stroked area is painted with. Paints are small values; the bitmap
// paint only points at its image, which must outlive the drawing call.
#pragma once

#include <array>
#include <span>
#include <variant>

#include "swf/raster/geometry.h"
#include "swf/raster/pixel.h"

namespace tovra::raster {

// Per channel: c' = clamp(c * mult / 256 + add, 0, 255) on straight colour.
struct ColorTransform {
  static constexpr int kUnit = 256;  // a multiplier of 1.0
  int mult_r = kUnit, mult_g = kUnit, mult_b = kUnit, mult_a = kUnit;
  int add_r = 0, add_g = 0, add_b = 0, add_a = 0;

  bool IsIdentity() const;
  Rgba Apply(Rgba c) const;
  // Premultiplied in, premultiplied out (un-premultiplies, applies, re-premultiplies).
  Pixel ApplyPremultiplied(Pixel p) const;
  // `inner` first, then this one, folded into one transform (clamping only at the end).
  ColorTransform After(const ColorTransform& inner) const;
};

struct SolidPaint {
  Pixel color = kTransparent;  // premultiplied
};

// Gradients live in the square -16384..16384 on both axes.
inline constexpr double kGradientHalfSize = 16384.0;
inline constexpr int kGradientTableSize = 256;
using GradientTable = std::array<Pixel, kGradientTableSize>;  // premultiplied

struct GradientStop {
  std::uint8_t ratio = 0;  // 0..255 along the gradient
  Rgba color;              // straight colour
};

// Colour at each ratio 0..255: the first stop's colour below it, the last stop's above,
// straight channels interpolated between the two enclosing stops, then premultiplied.
// No stops gives a transparent table.
GradientTable BuildGradientTable(std::span<const GradientStop> stops);

enum class GradientKind : std::uint8_t {
  kLinear,  // t = (gx + 16384) / 32768
  kRadial,  // t = |(gx, gy)| / 16384
};

struct GradientPaint {
  GradientKind kind = GradientKind::kLinear;
  Transform device_to_gradient;  // device pixel -> gradient square
  GradientTable table{};         // t is clamped to 0..1 (pad)
};

struct BitmapPaint {
  const PixelBuffer* image = nullptr;  // premultiplied; null or empty paints nothing
  Transform device_to_image;  // device pixel -> image pixel (pixel (i, j) covers [i, i+1))
  bool repeat = false;        // wrap around; otherwise clamp to the edge pixels
  bool smooth = false;        // bilinear; otherwise the nearest pixel
  ColorTransform color;       // applied to every sample
};

using Paint = std::variant<SolidPaint, GradientPaint, BitmapPaint>;

}  // namespace tovra::raster
