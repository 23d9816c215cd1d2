// Frames as PNG files: straight-alpha RGBA bytes, which is what PNG stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "swf/raster/pixel.h"

namespace tovra::tools {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // R, G, B, A per pixel, rows top first
};

// Un-premultiplies; over `background` (opaque) when given, so the result is opaque.
RgbaImage ToRgba(const raster::PixelBuffer& frame, std::optional<raster::Rgba> background);

// Both return false (and leave `image` alone on reading) when the file cannot be used.
bool WritePng(const std::string& path, const RgbaImage& image);
bool ReadPng(const std::string& path, RgbaImage& image);

// "#rrggbb" or "rrggbb"; empty for anything else.
std::optional<raster::Rgba> ParseColor(const std::string& text);

}  // namespace tovra::tools
