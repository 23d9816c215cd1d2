// Pixels as the rasteriser keeps them: one 32-bit word per pixel, 0xAARRGGBB, with the
// colour channels premultiplied by alpha. In memory on a little-endian machine the bytes
// read B, G, R, A: the layout of a Windows 32-bit top-down DIB, so a frame can be handed
// to the screen without conversion.
#pragma once

#include <cstdint>
#include <vector>

namespace tovra::raster {

using Pixel = std::uint32_t;  // premultiplied 0xAARRGGBB

inline constexpr Pixel kTransparent = 0;
inline constexpr int kAlphaShift = 24;
inline constexpr int kRedShift = 16;
inline constexpr int kGreenShift = 8;
inline constexpr int kBlueShift = 0;

// A colour with straight (not premultiplied) channels, as movies and colour transforms
// describe colours.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Packs channels that are already premultiplied (each colour channel <= alpha).
constexpr Pixel PackPixel(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Pixel{a} << kAlphaShift) | (Pixel{r} << kRedShift) | (Pixel{g} << kGreenShift) |
         (Pixel{b} << kBlueShift);
}

constexpr std::uint8_t AlphaOf(Pixel p) { return static_cast<std::uint8_t>(p >> kAlphaShift); }
constexpr std::uint8_t RedOf(Pixel p) { return static_cast<std::uint8_t>(p >> kRedShift); }
constexpr std::uint8_t GreenOf(Pixel p) { return static_cast<std::uint8_t>(p >> kGreenShift); }
constexpr std::uint8_t BlueOf(Pixel p) { return static_cast<std::uint8_t>(p >> kBlueShift); }

// x * y / 255, rounded, for 8-bit x and y.
constexpr std::uint8_t MulDiv255(unsigned x, unsigned y) {
  unsigned t = x * y + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Straight colour to premultiplied pixel.
constexpr Pixel Premultiply(Rgba c) {
  return PackPixel(c.a, MulDiv255(c.r, c.a), MulDiv255(c.g, c.a), MulDiv255(c.b, c.a));
}

// Premultiplied pixel to straight colour (C * 255 / A, rounded); transparent gives 0,0,0,0.
Rgba Unpremultiply(Pixel p);

// A rectangle of pixels, rows top to bottom, no padding between rows. Also the type of
// the images that bitmap paints sample.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  PixelBuffer() = default;
  // Negative sizes count as zero.
  PixelBuffer(int w, int h, Pixel fill = kTransparent);

  Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const Pixel* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  Pixel& At(int x, int y) { return Row(y)[x]; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Clear(Pixel fill = kTransparent);
  // Non-empty, and holding the width x height pixels it claims.
  bool Usable() const {
    return width > 0 && height > 0 &&
           pixels.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

}  // namespace tovra::raster
