/*
 * Converts the player's premultiplied pixels into straight RGBA bytes for PNG, optionally
 * flattened onto an opaque colour, and reads and writes PNG files through stb_image; ParseColor
 * turns colour text into the background ToRgba takes.
 */
#include "tools/render_frames/png_image.h"

#include <cstdlib>

#include <stb_image.h>
#include <stb_image_write.h>

namespace tovra::tools {
namespace {
constexpr int kChannels = 4;
}  // namespace

RgbaImage ToRgba(const raster::PixelBuffer& frame, std::optional<raster::Rgba> background) {
  RgbaImage image{frame.width, frame.height, {}};
  image.bytes.reserve(frame.pixels.size() * kChannels);
  // Premultiplied once, outside the loop; at alpha 255 its channels stay as given, and with no
  // background it is never read.
  const raster::Pixel under = background ? raster::Premultiply({background->r, background->g, background->b, 255}) : 0;
  for (raster::Pixel p : frame.pixels) {
    if (background) {
      // Source over an opaque colour, in premultiplied form.
      const unsigned keep = 255 - raster::AlphaOf(p);
      p = raster::PackPixel(255, raster::RedOf(p) + raster::MulDiv255(raster::RedOf(under), keep),
                            raster::GreenOf(p) + raster::MulDiv255(raster::GreenOf(under), keep),
                            raster::BlueOf(p) + raster::MulDiv255(raster::BlueOf(under), keep));
    }
    const raster::Rgba c = raster::Unpremultiply(p);
    image.bytes.insert(image.bytes.end(), {c.r, c.g, c.b, c.a});
  }
  return image;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, kChannels, image.bytes.data(),
                        image.width * kChannels) != 0;
}

bool ReadPng(const std::string& path, RgbaImage& image) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, kChannels);
  if (!data) return false;
  image.width = width;
  image.height = height;
  // Four channels were requested from stb, so the buffer holds width times height times 4 bytes
  // whatever the file's own channel count.
  image.bytes.assign(data, data + static_cast<std::size_t>(width) * height * kChannels);
  stbi_image_free(data);
  return true;
}

std::optional<raster::Rgba> ParseColor(const std::string& text) {
  const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
  return raster::Rgba{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255};
}

}  // namespace tovra::tools
