/*
 * Puts a clipped layer down onto the target through a mask, one pixel at a time: the mask's alpha
 * scales the layer's premultiplied pixel, which is then blended source-over onto the target.
 */
#include "swf/player/draw_mask.h"

#include <algorithm>

namespace tovra::player {

void CompositeThroughMask(const raster::PixelBuffer& layer, const raster::PixelBuffer& mask,
                          raster::PixelBuffer& target) {
  // Buffers of unequal size blend only the leading pixels they all share.
  const std::size_t count = std::min({layer.pixels.size(), mask.pixels.size(), target.pixels.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const raster::Pixel src = layer.pixels[i];
    const unsigned m = raster::AlphaOf(mask.pixels[i]);
    if (src == raster::kTransparent || m == 0) continue;
    // All four channels scale by the mask, so a source alpha of 200 under a mask alpha of 128
    // becomes about 100.
    const unsigned a = raster::MulDiv255(raster::AlphaOf(src), m);
    const unsigned r = raster::MulDiv255(raster::RedOf(src), m);
    const unsigned g = raster::MulDiv255(raster::GreenOf(src), m);
    const unsigned b = raster::MulDiv255(raster::BlueOf(src), m);
    const raster::Pixel dst = target.pixels[i];
    const unsigned keep = 255 - a;
    target.pixels[i] = raster::PackPixel(a + raster::MulDiv255(raster::AlphaOf(dst), keep),
                                         r + raster::MulDiv255(raster::RedOf(dst), keep),
                                         g + raster::MulDiv255(raster::GreenOf(dst), keep),
                                         b + raster::MulDiv255(raster::BlueOf(dst), keep));
  }
}

}  // namespace tovra::player
