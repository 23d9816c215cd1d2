/*
 * Decodes the SWF bitmap tags into premultiplied pixel buffers. JPEG tags are cleaned or joined
 * with the shared tables and then checked. They are measured from the header before any pixel
 * memory is taken, and then decoded to RGBA; DefineBitsJpeg3 then applies a separately inflated
 * alpha plane. Lossless tags are inflated once into a palette followed by 4-byte-aligned rows,
 * then unpacked per pixel by format. Each failure surfaces as BitmapError for the caller to
 * handle.
 */
#include "swf/player/bitmap_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <memory>

namespace tovra::player {
namespace {

using raster::PackPixel;
using raster::Pixel;

constexpr int kRgbaChannels = 4;

// Rejecting zero here also keeps the height - 1 in DecodeLossless from wrapping.
void CheckSize(std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0) throw BitmapError("bitmap has no pixels");
  if (width * height > kMaxBitmapPixels) throw BitmapError("bitmap too large");
}

Bitmap DecodeJpegStream(const std::vector<std::uint8_t>& jpeg) {
  // Checked before the narrowing to int that stb_image takes as its length.
  if (jpeg.size() > static_cast<std::size_t>(INT32_MAX)) throw BitmapError("JPEG too large");
  CheckJpegForDecoder(jpeg);
  int length = static_cast<int>(jpeg.size());
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so the size check runs before the full decode allocates.
  if (!stbi_info_from_memory(jpeg.data(), length, &width, &height, &channels)) {
    throw BitmapError("not a decodable JPEG");
  }
  CheckSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
  // Asking for four channels gives a fixed stride of 4 whatever the source holds; the fourth byte
  // is dropped below and every pixel is opaque. The buffer goes back through stbi_image_free on
  // return and on a throw alike.
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(jpeg.data(), length, &width, &height, &channels, kRgbaChannels),
      stbi_image_free);
  if (!rgba) throw BitmapError("damaged JPEG data");
  Bitmap bitmap(width, height);
  const stbi_uc* p = rgba.get();
  for (Pixel& pixel : bitmap.pixels) {
    pixel = PackPixel(0xFF, p[0], p[1], p[2]);
    p += kRgbaChannels;
  }
  return bitmap;
}

// The colours are meant to be premultiplied already; a channel above its alpha
// would break that, so it is held down to it.
Pixel ClampedPremultiplied(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return PackPixel(a, std::min(r, a), std::min(g, a), std::min(b, a));
}

std::size_t RoundUpTo4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

constexpr std::uint8_t kPaletted = 3;
constexpr std::uint8_t kRgb15 = 4;
constexpr std::uint8_t kRgb24 = 5;

// Five bits of colour widened to eight, so that 31 becomes 255.
std::uint8_t Widen5(unsigned v) { return static_cast<std::uint8_t>(v << 3 | v >> 2); }

}  // namespace

// Without JPEGTables the tag's data is treated as a complete stream.
Bitmap DecodeDefineBits(const swf::DefineBits& tag, const swf::JpegTables* tables) {
  if (tables == nullptr) return DecodeJpegStream(CleanJpeg(tag.data));
  return DecodeJpegStream(JoinJpeg(tables->data, tag.data));
}

Bitmap DecodeJpeg2(const swf::DefineBitsJpeg2& tag) {
  return DecodeJpegStream(CleanJpeg(tag.data));
}

Bitmap DecodeJpeg3(const swf::DefineBitsJpeg3& tag) {
  Bitmap bitmap = DecodeJpegStream(CleanJpeg(tag.data));
  std::size_t count = bitmap.pixels.size();
  // Exactly one alpha byte per pixel, in the same row order; a shorter stream throws.
  std::vector<std::uint8_t> alpha = Inflate(tag.alpha_zlib, count, count);
  for (std::size_t i = 0; i < count; ++i) {
    Pixel p = bitmap.pixels[i];
    bitmap.pixels[i] =
        ClampedPremultiplied(alpha[i], raster::RedOf(p), raster::GreenOf(p), raster::BlueOf(p));
  }
  return bitmap;
}

Bitmap DecodeLossless(const swf::DefineBitsLossless& tag) {
  CheckSize(tag.width, tag.height);
  const std::size_t width = tag.width, height = tag.height;
  const bool alpha = tag.has_alpha;

  // Palette entries are RGB, or RGBA when the tag has alpha.
  std::size_t palette_entry = alpha ? 4 : 3;
  std::size_t palette_bytes = 0, row_bytes = 0, pixel_bytes = 0;
  switch (tag.format) {
    case kPaletted:
      if (tag.palette_size == 0) throw BitmapError("empty palette");
      palette_bytes = palette_entry * tag.palette_size;
      pixel_bytes = 1;
      break;
    case kRgb15:
      if (alpha) throw BitmapError("15-bit pixels cannot carry alpha");
      pixel_bytes = 2;
      break;
    case kRgb24:
      // Four bytes per pixel with or without alpha: the first is alpha, or is ignored when
      // has_alpha is false.
      pixel_bytes = 4;
      break;
    default:
      throw BitmapError("unknown lossless bitmap format " + std::to_string(tag.format));
  }
  // Rows are padded to a multiple of 4 bytes. For a 5-pixel-wide paletted image with 2 RGB entries
  // and 3 rows: palette 6 bytes, rows 8, needed 6 + 16 + 5 = 27, kept at most 6 + 24 = 30.
  row_bytes = RoundUpTo4(width * pixel_bytes);
  // The last row's padding is not needed, so a stream that leaves it out still decodes.
  std::size_t needed = palette_bytes + row_bytes * (height - 1) + width * pixel_bytes;
  std::vector<std::uint8_t> data =
      Inflate(tag.zlib_data, needed, palette_bytes + row_bytes * height);

  std::vector<Pixel> palette;
  for (std::size_t i = 0; i < palette_bytes; i += palette_entry) {
    const std::uint8_t* e = &data[i];
    palette.push_back(alpha ? ClampedPremultiplied(e[3], e[0], e[1], e[2])
                            : PackPixel(0xFF, e[0], e[1], e[2]));
  }

  Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = &data[palette_bytes + y * row_bytes];
    Pixel* out = bitmap.Row(static_cast<int>(y));
    for (std::size_t x = 0; x < width; ++x) {
      switch (tag.format) {
        case kPaletted: {
          std::uint8_t index = row[x];
          // An index past the palette's end gives a transparent pixel instead of a read outside
          // it.
          out[x] = index < palette.size() ? palette[index] : raster::kTransparent;
          break;
        }
        case kRgb15: {
          // Big-endian 16 bits holding 5 bits each of red, green and blue with the top bit unused;
          // Widen5 turns 31 into 248 | 7 = 255.
          unsigned v = static_cast<unsigned>(row[2 * x] << 8 | row[2 * x + 1]);
          out[x] = PackPixel(0xFF, Widen5(v >> 10 & 0x1F), Widen5(v >> 5 & 0x1F), Widen5(v & 0x1F));
          break;
        }
        default: {
          const std::uint8_t* p = &row[4 * x];
          out[x] = alpha ? ClampedPremultiplied(p[0], p[1], p[2], p[3])
                         : PackPixel(0xFF, p[1], p[2], p[3]);
          break;
        }
      }
    }
  }
  return bitmap;
}

}  // namespace tovra::player
