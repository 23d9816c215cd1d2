// How long the rasteriser takes for a frame like the movie's: 545 x 369 pixels with a
// gradient backdrop, a dozen curved shapes, three scaled photographs, outlines and a few
// lines of glyph text. The frame should take about a millisecond of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "swf/raster/raster.h"

namespace tovra::raster {
namespace {

// The saver's box in pixels, the same size the player benchmark draws at.
constexpr int kWidth = 545;
constexpr int kHeight = 369;

// Approximates the ellipse with eight quadratic curves, one per 45 degrees. Each control point
// lies on the mid-angle, pushed out by 1/cos(pi/8), about 1.082, which is where the tangents at
// the segment's two ends meet. For rx = ry = 10 about (0, 0), the first segment runs from (10, 0)
// to (7.07, 7.07) with its control point at (10, 4.14).
Path Ellipse(double cx, double cy, double rx, double ry) {
  Path p;
  p.MoveTo({cx + rx, cy});
  for (int i = 0; i < 8; ++i) {
    double a1 = (i + 1) * std::numbers::pi / 4, mid = (i + 0.5) * std::numbers::pi / 4;
    double k = 1 / std::cos(std::numbers::pi / 8);
    p.QuadTo({cx + k * rx * std::cos(mid), cy + k * ry * std::sin(mid)},
             {cx + rx * std::cos(a1), cy + ry * std::sin(a1)});
  }
  p.Close();
  return p;
}

// An axis-aligned rectangle from (x0, y0) to (x1, y1) as four lines and a close.
Path Box(double x0, double y0, double x1, double y1) {
  Path p;
  p.MoveTo({x0, y0});
  p.LineTo({x1, y0});
  p.LineTo({x1, y1});
  p.LineTo({x0, y1});
  p.Close();
  return p;
}

// A glyph-like outline: an "o" with its counter, about `size` pixels tall.
Path Glyph(double x, double y, double size) {
  // The outer ellipse spans y - 0.7 * size to y and is 0.6 * size wide; for size 18 that is 12.6
  // by 10.8 pixels.
  Path outer = Ellipse(x + size * 0.3, y - size * 0.35, size * 0.3, size * 0.35);
  Path inner = Ellipse(x + size * 0.3, y - size * 0.35, size * 0.18, size * 0.25);
  // Both ellipses go round the same way, so the inner one becomes a hole only because every glyph
  // is filled with FillRule::kEvenOdd.
  outer.verbs.insert(outer.verbs.end(), inner.verbs.begin(), inner.verbs.end());
  outer.points.insert(outer.points.end(), inner.points.begin(), inner.points.end());
  return outer;
}

// Built once per benchmark, outside the timed loop; the frame is reused, so each iteration draws
// over the previous one.
struct Scene {
  PixelBuffer frame{kWidth, kHeight};
  std::vector<PixelBuffer> photos;
  GradientPaint backdrop;
  GradientPaint glow;
  std::vector<Path> shapes;
  std::vector<Path> glyphs;

  Scene() {
    GradientStop sky[] = {{0, {20, 40, 120, 255}}, {255, {200, 220, 255, 255}}};
    // Frame pixels map to gradient space: the shared b and c terms give s * y - kGradientHalfSize,
    // which runs from -kGradientHalfSize at the top row to +kGradientHalfSize at y = 369, so the
    // backdrop runs top to bottom.
    const double s = 2 * kGradientHalfSize / kHeight;
    backdrop = {GradientKind::kLinear, {0, s, s, 0, -kGradientHalfSize, -kGradientHalfSize},
                BuildGradientTable(sky)};
    GradientStop sun[] = {{0, {255, 240, 160, 255}}, {255, {255, 120, 0, 0}}};
    // One pixel is g gradient units, so the radial gradient's half size covers 60 pixels; the
    // offset puts pixel (420, 90) at its centre, matching the Ellipse(420, 90, 60, 60) it fills.
    // Pixel (480, 90) maps to 60g, the rim, where the second stop's alpha of 0 fades the glow out.
    const double g = kGradientHalfSize / 60;
    glow = {GradientKind::kRadial, {g, 0, 0, g, -420 * g, -90 * g}, BuildGradientTable(sun)};
    for (int i = 0; i < 3; ++i) {
      PixelBuffer photo(320, 240);
      for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
          // The colours are derived from the coordinates, so neighbouring samples differ and no
          // image file is needed.
          photo.At(x, y) = PackPixel(255, x & 255, y & 255, (x ^ y) & 255);
        }
      }
      photos.push_back(std::move(photo));
    }
    for (int i = 0; i < 12; ++i) {
      // Twelve ellipses in a row 42 pixels apart, centres from x = 40 to 502, with y wobbling
      // within 10 pixels of 300.
      shapes.push_back(Ellipse(40 + 42 * i, 300 + 10 * std::sin(i), 18 + i, 12 + i % 4));
    }
    for (int line = 0; line < 3; ++line) {
      // Three lines of thirty glyphs 16 pixels apart at baselines 40, 62 and 84; the last glyph
      // starts at x = 484 and ends near 495, inside the frame.
      for (int i = 0; i < 30; ++i) glyphs.push_back(Glyph(20 + 16 * i, 40 + 22 * line, 18));
    }
  }

  void Draw(Rasterizer& r) {
    // The backdrop covers the whole frame first, so every pass blends over the same backdrop
    // rather than over the previous frame.
    r.Fill(frame, Box(0, 0, kWidth, kHeight), FillRule::kEvenOdd, backdrop);
    r.Fill(frame, Ellipse(420, 90, 60, 60), FillRule::kEvenOdd, glow);
    for (int i = 0; i < 3; ++i) {
      // Fractional edges at 20, 190.5 and 361 and at 120.25 make the box edges cover pixels only
      // partly.
      double x0 = 20 + 170.5 * i, y0 = 120.25, w = 160, h = 120;
      // The transform maps frame pixels to photo pixels with a scale of 320 / 160 = 2 and 240 /
      // 120 = 2; for the second photo, x0 = 190.5 maps to 0 and 350.5 to 320.
      BitmapPaint paint{&photos[i],
                        Transform{photos[i].width / w, 0, 0, photos[i].height / h,
                                  -x0 * photos[i].width / w, -y0 * photos[i].height / h},
                        false, i != 1, {}};
      // Only the third photo's colour transform also changes alpha, so that path is timed too.
      if (i == 2) paint.color.mult_a = 160;
      r.Fill(frame, Box(x0, y0, x0 + w, y0 + h), FillRule::kEvenOdd, paint);
      r.Stroke(frame, Box(x0, y0, x0 + w, y0 + h), 1, SolidPaint{PackPixel(255, 0, 0, 0)});
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      // 20 * i stays within a byte: at most 220 for the twelfth shape.
      Pixel color = Premultiply({static_cast<std::uint8_t>(20 * i), 160, 90, 200});
      r.Fill(frame, shapes[i], FillRule::kEvenOdd, SolidPaint{color});
      r.Stroke(frame, shapes[i], 1.5, SolidPaint{PackPixel(255, 30, 30, 30)});
    }
    for (const Path& g : glyphs) {
      r.Fill(frame, g, FillRule::kEvenOdd, SolidPaint{PackPixel(255, 250, 250, 250)});
    }
  }
};

void BM_WholeFrame(benchmark::State& state) {
  Scene scene;
  Rasterizer r;
  for (auto _ : state) {
    scene.Draw(r);
    // Marks the pixels as used, so the drawing cannot be optimised away.
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

void BM_FullFrameSolid(benchmark::State& state) {
  Scene scene;
  Rasterizer r;
  // Inset by half a pixel, so every pixel on the frame's rim is only half covered.
  Path box = Box(0.5, 0.5, kWidth - 0.5, kHeight - 0.5);
  for (auto _ : state) {
    r.Fill(scene.frame, box, FillRule::kEvenOdd, SolidPaint{PackPixel(255, 1, 2, 3)});
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_FullFrameSolid)->Unit(benchmark::kMicrosecond);

void BM_SmoothedPhoto(benchmark::State& state) {
  Scene scene;
  Rasterizer r;
  // Stretches the whole 320 x 240 photo over the frame: frame pixel 545 maps to photo pixel 320, a
  // magnification of about 1.70 across and 1.54 down.
  BitmapPaint paint{&scene.photos[0], Transform::Scale(320.0 / kWidth, 240.0 / kHeight), false,
                    true, {}};
  Path box = Box(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    r.Fill(scene.frame, box, FillRule::kEvenOdd, paint);
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_SmoothedPhoto)->Unit(benchmark::kMicrosecond);

void BM_GlyphText(benchmark::State& state) {
  Scene scene;
  Rasterizer r;
  for (auto _ : state) {
    for (const Path& g : scene.glyphs) {
      r.Fill(scene.frame, g, FillRule::kEvenOdd, SolidPaint{PackPixel(255, 250, 250, 250)});
    }
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_GlyphText)->Unit(benchmark::kMicrosecond);

void BM_Hairlines(benchmark::State& state) {
  Scene scene;
  Rasterizer r;
  for (auto _ : state) {
    // One-pixel strokes of the twelve ellipse outlines alone, with no fills.
    for (const Path& s : scene.shapes) r.Stroke(scene.frame, s, 1, SolidPaint{PackPixel(255, 0, 0, 0)});
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_Hairlines)->Unit(benchmark::kMicrosecond);

// A layer of twelve fills that meet along shared edges, as a pie: the one-pass path.
void BM_SharedLayer(benchmark::State& state) {
  Scene scene;
  Rasterizer r;
  std::vector<Path> slices;
  std::vector<SharedFill> fills;
  const double cx = 270, cy = 185, radius = 170;
  for (int i = 0; i < 12; ++i) {
    double a0 = i * std::numbers::pi / 6, a1 = (i + 1) * std::numbers::pi / 6;
    // Slices of 30 degrees; as in Ellipse, the arc's control point lies on the mid-angle pushed
    // out by 1/cos(pi/12).
    double mid = (a0 + a1) / 2, k = radius / std::cos(std::numbers::pi / 12);
    Path p;
    p.MoveTo({cx, cy});
    p.LineTo({cx + radius * std::cos(a0), cy + radius * std::sin(a0)});
    p.QuadTo({cx + k * std::cos(mid), cy + k * std::sin(mid)},
             {cx + radius * std::cos(a1), cy + radius * std::sin(a1)});
    p.Close();
    slices.push_back(std::move(p));
  }
  // Every slice is built before any SharedFill takes its address, so growing slices cannot move a
  // path a fill already points to.
  for (int i = 0; i < 12; ++i) {
    fills.push_back({&slices[i], FillRule::kEvenOdd,
                     SolidPaint{PackPixel(255, static_cast<std::uint8_t>(20 * i), 90, 160)}});
  }
  for (auto _ : state) {
    r.FillShared(scene.frame, fills);
    benchmark::DoNotOptimize(scene.frame.pixels.data());
  }
}
BENCHMARK(BM_SharedLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovra::raster

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
