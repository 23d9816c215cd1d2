// Arithmetic on premultiplied pixels, two channels at a time in one 32-bit word.
#pragma once

#include "swf/raster/pixel.h"

namespace tovra::raster {

// Factors run 0..256 so that a full factor leaves a pixel exactly as it was.
inline constexpr unsigned kFullFactor = 256;

constexpr unsigned FactorOf(std::uint8_t level) { return level + (level >> 7); }

// Every channel times factor / 256 (rounded down).
inline Pixel ScalePixel(Pixel p, unsigned factor) {
  constexpr Pixel kEvenBytes = 0x00FF00FF;  // blue and red; after a shift, green and alpha
  Pixel even = ((p & kEvenBytes) * factor >> 8) & kEvenBytes;
  Pixel odd = (((p >> 8) & kEvenBytes) * factor) & ~kEvenBytes;
  return even | odd;
}

// "Source over" with both pixels premultiplied.
inline Pixel BlendOver(Pixel dst, Pixel src) {
  return src + ScalePixel(dst, kFullFactor - FactorOf(AlphaOf(src)));
}

}  // namespace tovra::raster
