/*
 * Reads a palette PNG with libpng into an IndexedPicture (one byte per pixel plus a straight-alpha
 * RGBA palette), then repacks it as a zlib-compressed DefineBitsLossless tag in colour-mapped
 * format 3. ReadIndexedPng checks that every index falls inside the palette, and LosslessTag
 * relies on that when it writes the palette and the rows. Colours are premultiplied only at
 * packing time, so IndexedPicture keeps them straight.
 */
#include "tools/movie_builder/picture.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tovra::movie {
namespace {

// Format 3 rows are padded to a multiple of this many bytes.
constexpr int kRowAlignment = 4;
constexpr std::uint8_t kPaletteFormat = 3;

std::uint8_t Premultiply(std::uint8_t channel, std::uint8_t alpha) {
  // This rounds to the nearest value. For channel 200 and alpha 128, (25600 + 127) / 255 gives
  // 100. Alpha 255 leaves a channel unchanged, and alpha 0 gives 0.
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

IndexedPicture ReadIndexedPng(const std::filesystem::path& path) {
  // The unique_ptr closes the file on every way out of the function, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp: everything that lives across the jump is
  // made before it, so no constructor or destructor is skipped.
  IndexedPicture picture;
  std::vector<png_bytep> rows;
  // setjmp returns nonzero when libpng jumps back on an error. The read structs are freed before
  // throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("damaged PNG " + path.string());
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Anything but a palette image is rejected before any pixel data is read.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error(path.string() + " has no palette");
  }
  // Bit depths of 1, 2 or 4 are expanded, so each row holds exactly width bytes.
  png_set_packing(png);  // one byte per index even for small palettes
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));

  png_colorp colors = nullptr;
  int color_count = 0;
  png_get_PLTE(png, info, &colors, &color_count);
  png_bytep alphas = nullptr;
  int alpha_count = 0;
  // tRNS may be shorter than the palette or absent, and entries past its end become opaque. With
  // 16 colours and 3 alphas, entries 3 to 15 get 255.
  png_get_tRNS(png, info, &alphas, &alpha_count, nullptr);
  for (int i = 0; i < color_count; ++i) {
    picture.palette.push_back({colors[i].red, colors[i].green, colors[i].blue,
                               static_cast<std::uint8_t>(i < alpha_count ? alphas[i] : 255)});
  }

  picture.indices.resize(static_cast<std::size_t>(picture.width) * picture.height);
  rows.resize(picture.height);
  // Row y points at offset y * width in indices, so libpng writes straight into the picture.
  // indices must not be resized after this.
  for (int y = 0; y < picture.height; ++y) rows[y] = &picture.indices[std::size_t(y) * picture.width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // With an empty palette, any pixel at all fails this check.
  for (std::uint8_t index : picture.indices) {
    if (index >= picture.palette.size()) throw std::runtime_error(path.string() + ": index past the palette");
  }
  return picture;
}

swf::DefineBitsLossless LosslessTag(const IndexedPicture& picture, std::uint16_t id) {
  // Each row is rounded up to a multiple of four bytes. A width of 221 gives (221 + 3) / 4 * 4 =
  // 224, so three zero bytes pad each row.
  const std::size_t row = (picture.width + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  std::vector<std::uint8_t> raw;
  // The raw layout is four bytes per palette entry, followed by the padded rows.
  raw.reserve(picture.palette.size() * 4 + row * picture.height);
  for (const swf::Rgba& c : picture.palette) {
    // Fully transparent entries come out black, as premultiplication asks.
    raw.insert(raw.end(), {Premultiply(c.r, c.a), Premultiply(c.g, c.a), Premultiply(c.b, c.a), c.a});
  }
  for (int y = 0; y < picture.height; ++y) {
    const auto* begin = &picture.indices[std::size_t(y) * picture.width];
    raw.insert(raw.end(), begin, begin + picture.width);
    raw.resize(raw.size() + row - picture.width, 0);
  }
  // compressBound gives the worst-case size. compress2 overwrites packed_size with the actual
  // size, and the buffer is then cut to it.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not pack the picture");
  }
  packed.resize(packed_size);

  swf::DefineBitsLossless tag;
  tag.id = id;
  // has_alpha marks that the palette entries carry an alpha byte.
  tag.has_alpha = true;
  tag.format = kPaletteFormat;
  tag.width = static_cast<std::uint16_t>(picture.width);
  tag.height = static_cast<std::uint16_t>(picture.height);
  tag.palette_size = static_cast<std::uint16_t>(picture.palette.size());
  tag.zlib_data = std::move(packed);
  return tag;
}

}  // namespace tovra::movie
