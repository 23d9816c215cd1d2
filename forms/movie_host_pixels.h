// The movie's premultiplied pixels laid over the window's own colour: in transparent
// window mode the window shows wherever the movie draws nothing or draws see-through.
#pragma once

#include <cstdint>
#include <span>

#include "forms/layout.h"
#include "swf/raster/pixel.h"

namespace tovra::forms {

// A 32-bit DIB pixel: bytes B, G, R and an unused fourth, the layout of raster::Pixel.
using DibPixel = std::uint32_t;

// Writes movie-over-`back` into `out`, opaque, pixel for pixel; the shorter span decides.
void ComposeOver(std::span<const raster::Pixel> movie, Colour back, std::span<DibPixel> out);

}  // namespace tovra::forms
