/*
 * Checks ComposeOver, which lays premultiplied movie pixels over one solid window colour and
 * writes fully opaque output pixels, and checks that it stops at the end of the shorter of its
 * input and output spans.
 */
#include <gtest/gtest.h>

#include <vector>

#include "forms/movie_host_pixels.h"

namespace tovra::forms {
namespace {

using raster::PackPixel;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrey{100, 150, 200};

struct ComposeCase {
  const char* what;
  raster::Pixel movie;
  Colour back;
  DibPixel out;
};

TEST(ComposeOver, LaysTheMovieOverTheWindowColour) {
  // Each channel is the movie's value plus the window's value scaled by what alpha leaves. Over
  // grey at alpha 128, red is 0 + 100 × 127 / 255 ≈ 50 and blue is 64 + 200 × 127 / 255 ≈ 164.
  // Sums above 255 are clamped.
  const ComposeCase cases[] = {
      {"nothing drawn shows black", 0, kBlack, PackPixel(255, 0, 0, 0)},
      {"nothing drawn shows the window's colour", 0, kGrey, PackPixel(255, 100, 150, 200)},
      {"opaque blue stays blue", PackPixel(255, 0, 0, 153), kGrey, PackPixel(255, 0, 0, 153)},
      {"half see-through over black keeps its premultiplied colour", PackPixel(128, 0, 40, 64),
       kBlack, PackPixel(255, 0, 40, 64)},
      {"half see-through over grey mixes", PackPixel(128, 0, 40, 64), kGrey,
       PackPixel(255, 50, 115, 164)},
      {"a pixel with more colour than alpha is clamped", PackPixel(10, 255, 255, 255), kGrey,
       PackPixel(255, 255, 255, 255)},
  };
  for (const auto& c : cases) {
    DibPixel out = 0;
    ComposeOver({&c.movie, 1}, c.back, {&out, 1});
    EXPECT_EQ(out, c.out) << c.what << std::hex << " got " << out;
  }
}

TEST(ComposeOver, WritesNoFurtherThanTheShorterSpan) {
  const std::vector<raster::Pixel> movie(3, PackPixel(255, 1, 2, 3));
  std::vector<DibPixel> out(5, 0xDEADBEEF);
  ComposeOver(movie, kBlack, std::span<DibPixel>(out).first(2));
  EXPECT_EQ(out[1], PackPixel(255, 1, 2, 3));
  EXPECT_EQ(out[2], 0xDEADBEEFu);
}

}  // namespace
}  // namespace tovra::forms
