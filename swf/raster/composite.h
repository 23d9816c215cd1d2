// Arithmetic on premultiplied pixels, two channels at a time in one 32-bit word.
#pragma once

#include "swf/raster/pixel.h"

namespace tovra::raster {

// Factors run 0..256 so that a full factor leaves a pixel exactly as it was.
inline constexpr unsigned kFullFactor = 256;

constexpr unsigned FactorOf(std::uint8_t level) { return level + (level >> 7); }

constexpr Pixel kEvenBytes = 0x00FF00FF;  // blue and red; after a shift, green and alpha
constexpr Pixel kEvenHalves = 0x00800080;  // one half in each of the two 16-bit lanes

// Every channel times factor / 256, rounded to nearest: rounding keeps an opaque
// background exactly opaque under a translucent paint.
inline Pixel ScalePixel(Pixel p, unsigned factor) {
  Pixel even = (((p & kEvenBytes) * factor + kEvenHalves) >> 8) & kEvenBytes;
  Pixel odd = (((p >> 8) & kEvenBytes) * factor + kEvenHalves) & ~kEvenBytes;
  return even | odd;
}

// a * (256 - factor_b) / 256 + b * factor_b / 256 per channel, rounded once.
inline Pixel LerpPixel(Pixel a, Pixel b, unsigned factor_b) {
  unsigned factor_a = kFullFactor - factor_b;
  Pixel even = (((a & kEvenBytes) * factor_a + (b & kEvenBytes) * factor_b + kEvenHalves) >> 8) &
               kEvenBytes;
  Pixel odd = (((a >> 8) & kEvenBytes) * factor_a + ((b >> 8) & kEvenBytes) * factor_b +
               kEvenHalves) &
              ~kEvenBytes;
  return even | odd;
}

// "Source over" with both pixels premultiplied.
inline Pixel BlendOver(Pixel dst, Pixel src) {
  return src + ScalePixel(dst, kFullFactor - FactorOf(AlphaOf(src)));
}

}  // namespace tovra::raster
