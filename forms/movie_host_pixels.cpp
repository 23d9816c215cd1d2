#include "forms/movie_host_pixels.h"

#include <algorithm>

namespace tovra::forms {
namespace {

// A channel of premultiplied `over` laid on an opaque `under`; clamped, as a damaged
// pixel may hold more colour than its alpha allows.
std::uint8_t Over(std::uint8_t over, std::uint8_t under, unsigned see_through) {
  return static_cast<std::uint8_t>(
      std::min(255u, unsigned{over} + raster::MulDiv255(under, see_through)));
}

}  // namespace

void ComposeOver(std::span<const raster::Pixel> movie, Colour back, std::span<DibPixel> out) {
  const std::size_t count = std::min(movie.size(), out.size());
  constexpr raster::Pixel kOpaque = raster::PackPixel(255, 0, 0, 0);
  if (back.red == 0 && back.green == 0 && back.blue == 0) {
    // Over black a premultiplied pixel is its own result: the common case, kept cheap.
    for (std::size_t i = 0; i < count; ++i) out[i] = movie[i] | kOpaque;
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const raster::Pixel pixel = movie[i];
    const unsigned see_through = 255u - raster::AlphaOf(pixel);
    out[i] = raster::PackPixel(255, Over(raster::RedOf(pixel), back.red, see_through),
                               Over(raster::GreenOf(pixel), back.green, see_through),
                               Over(raster::BlueOf(pixel), back.blue, see_through));
  }
}

}  // namespace tovra::forms
