/*
 * Colour transforms work per channel: each channel is scaled by mult / kUnit, then add is applied.
 * Apply clamps the result to 0..255, and After composes two transforms into one.
 */
#include "swf/raster/paint.h"

#include <algorithm>

namespace tovra::raster {
namespace {

std::uint8_t Channel(int c, int mult, int add) {
  // 64-bit: a folded multiplier from a damaged movie may be large.
  long long v = static_cast<long long>(c) * mult / ColorTransform::kUnit + add;
  return static_cast<std::uint8_t>(std::clamp<long long>(v, 0, 255));
}

// Clamping to ±2^24 keeps repeated composition within int instead of letting it grow without
// bound.
int Fold(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -(1LL << 24), 1LL << 24));
}

}  // namespace

bool ColorTransform::IsIdentity() const {
  return mult_r == kUnit && mult_g == kUnit && mult_b == kUnit && mult_a == kUnit &&
         add_r == 0 && add_g == 0 && add_b == 0 && add_a == 0;
}

Rgba ColorTransform::Apply(Rgba c) const {
  return {Channel(c.r, mult_r, add_r), Channel(c.g, mult_g, add_g),
          Channel(c.b, mult_b, add_b), Channel(c.a, mult_a, add_a)};
}

// The offsets apply to straight colour, so the alpha is divided out first and multiplied back in
// afterwards.
Pixel ColorTransform::ApplyPremultiplied(Pixel p) const {
  return Premultiply(Apply(Unpremultiply(p)));
}

// Gives the transform for applying `in` first and then this one: mult = in.mult * mult / kUnit and
// add = in.add * mult / kUnit + add.
ColorTransform ColorTransform::After(const ColorTransform& in) const {
  auto mult = [](int m1, int m2) { return Fold(static_cast<long long>(m1) * m2 / kUnit); };
  auto add = [](int a1, int m2, int a2) {
    return Fold(static_cast<long long>(a1) * m2 / kUnit + a2);
  };
  return {mult(in.mult_r, mult_r), mult(in.mult_g, mult_g), mult(in.mult_b, mult_b),
          mult(in.mult_a, mult_a), add(in.add_r, mult_r, add_r), add(in.add_g, mult_g, add_g),
          add(in.add_b, mult_b, add_b), add(in.add_a, mult_a, add_a)};
}

}  // namespace tovra::raster
