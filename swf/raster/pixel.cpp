/*
 * Converts premultiplied pixels back to straight colour, and builds and clears pixel buffers.
 */
#include "swf/raster/pixel.h"

#include <algorithm>

namespace tovra::raster {

Rgba Unpremultiply(Pixel p) {
  unsigned a = AlphaOf(p);
  if (a == 0) return {0, 0, 0, 0};
  auto straight = [a](unsigned c) {
    // This rounds C*255/A. The min holds a channel above alpha in range: C 200, A 100 would give
    // 510, which becomes 255.
    return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
  };
  return {straight(RedOf(p)), straight(GreenOf(p)), straight(BlueOf(p)),
          static_cast<std::uint8_t>(a)};
}

PixelBuffer::PixelBuffer(int w, int h, Pixel fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, fill) {}

void PixelBuffer::Clear(Pixel fill) { std::fill(pixels.begin(), pixels.end(), fill); }

}  // namespace tovra::raster
