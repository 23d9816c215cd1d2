#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scene.h"

namespace tovra::raster {
namespace {

using testing::Rectangle;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

void ExpectColor(Pixel actual, Rgba expected, int tolerance, const char* where) {
  Rgba a = Unpremultiply(actual);
  EXPECT_NEAR(a.r, expected.r, tolerance) << where;
  EXPECT_NEAR(a.g, expected.g, tolerance) << where;
  EXPECT_NEAR(a.b, expected.b, tolerance) << where;
  EXPECT_NEAR(a.a, expected.a, tolerance) << where;
}

TEST(GradientTable, InterpolatesStraightColourBetweenStopsAndPadsBeyond) {
  GradientStop stops[] = {{64, kRed}, {192, {0, 0, 255, 0}}};
  GradientTable t = BuildGradientTable(stops);
  EXPECT_EQ(t[0], Premultiply(kRed));
  EXPECT_EQ(t[64], Premultiply(kRed));
  EXPECT_EQ(t[128], Premultiply({128, 0, 128, 128}));  // halfway, alpha too
  EXPECT_EQ(t[192], kTransparent);
  EXPECT_EQ(t[255], kTransparent);
}

TEST(GradientTable, OddStopLists) {
  EXPECT_EQ(BuildGradientTable({})[100], kTransparent);
  GradientStop one[] = {{200, kBlue}};
  EXPECT_EQ(BuildGradientTable(one)[0], Premultiply(kBlue));
  // Two stops at one ratio make a hard step.
  GradientStop step[] = {{0, kRed}, {100, kRed}, {100, kBlue}, {255, kBlue}};
  GradientTable t = BuildGradientTable(step);
  EXPECT_EQ(t[99], Premultiply(kRed));
  EXPECT_EQ(t[101], Premultiply(kBlue));
  // Stops out of order (a damaged movie): some table, no crash.
  GradientStop unordered[] = {{200, kRed}, {10, kBlue}, {100, kRed}};
  (void)BuildGradientTable(unordered);
}

GradientPaint RedToBlue(GradientKind kind, Transform device_to_gradient) {
  GradientStop stops[] = {{0, kRed}, {255, kBlue}};
  return {kind, device_to_gradient, BuildGradientTable(stops)};
}

TEST(Gradient, LinearRunsAlongGradientXAndPads) {
  // The gradient square's width maps onto device x 64..192.
  const double scale = 2 * kGradientHalfSize / 128;
  GradientPaint paint = RedToBlue(GradientKind::kLinear, {scale, 0, 0, scale, -128 * scale, 0});
  PixelBuffer b(256, 4);
  Fill(b, Rectangle(0, 0, 256, 4), FillRule::kNonZero, paint);
  struct Case { int x; Rgba color; };
  for (Case c : {Case{0, kRed}, Case{63, kRed}, Case{128, {127, 0, 128, 255}},
                 Case{96, {191, 0, 64, 255}}, Case{192, kBlue}, Case{255, kBlue}}) {
    ExpectColor(b.At(c.x, 1), c.color, 2, std::to_string(c.x).c_str());
  }
  EXPECT_EQ(b.At(100, 0), b.At(100, 3));  // nothing changes along gradient y
}

TEST(Gradient, RadialRunsWithDistanceFromTheCentre) {
  // Centre (32, 32); ratio 255 at a radius of 32 pixels.
  const double scale = kGradientHalfSize / 32;
  GradientPaint paint =
      RedToBlue(GradientKind::kRadial, {scale, 0, 0, scale, -32 * scale, -32 * scale});
  PixelBuffer b(64, 64);
  Fill(b, Rectangle(0, 0, 64, 64), FillRule::kNonZero, paint);
  ExpectColor(b.At(32, 32), kRed, 8, "centre");
  ExpectColor(b.At(48, 32), {127, 0, 128, 255}, 6, "radius 16 right");
  ExpectColor(b.At(32, 16), {127, 0, 128, 255}, 6, "radius 16 up");
  ExpectColor(b.At(0, 0), kBlue, 0, "corner (padded)");
}

TEST(Gradient, LinearRatiosMatchTheExactPositionAtEveryPixel) {
  // A table that spells out its own ratio in red: every pixel shows which ratio it got.
  GradientPaint paint;
  for (int i = 0; i < kGradientTableSize; ++i) paint.table[i] = PackPixel(255, i, 0, 0);
  struct Case { Transform device_to_gradient; };
  for (Case c : {Case{{300, 0, 0, 300, -16384, 0}},          // runs left to right, pads right
                 Case{{-700, 0, 0, 1, 20000, 0}},             // right to left, pads both ends
                 Case{{170.3, 95.1, -88.7, 140.2, -9000, -3000}},  // rotated
                 Case{{0.001, 0, 900, 0, -16384, 0}},         // along y: rows are constant
                 Case{{1e7, 0, 0, 1, -5e8, 0}}}) {            // a hard step
    paint.device_to_gradient = c.device_to_gradient;
    PixelBuffer b(120, 40);
    Fill(b, Rectangle(0, 0, 120, 40), FillRule::kNonZero, paint);
    const Transform& m = c.device_to_gradient;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        double gx = m.a * (x + 0.5) + m.c * (y + 0.5) + m.tx;
        double ratio = std::clamp((gx + kGradientHalfSize) / (2 * kGradientHalfSize), 0.0, 1.0) * 255;
        ASSERT_NEAR(RedOf(b.At(x, y)), ratio, 0.51 + 1e-4 * std::abs(m.a) / 300)
            << x << "," << y << " a=" << m.a;
      }
    }
  }
}

// A 2 x 2 image: black, white / red, blue.
PixelBuffer Checker() {
  PixelBuffer image(2, 2);
  image.At(0, 0) = Premultiply({0, 0, 0, 255});
  image.At(1, 0) = Premultiply({255, 255, 255, 255});
  image.At(0, 1) = Premultiply(kRed);
  image.At(1, 1) = Premultiply(kBlue);
  return image;
}

TEST(Bitmap, NearestLookupRepeatsOrClampsOutsideTheImage) {
  PixelBuffer image = Checker();
  struct Case { bool repeat; int x, y; int ix, iy; };
  for (Case c : {Case{false, 0, 0, 0, 0}, Case{false, 1, 1, 1, 1}, Case{false, 3, 0, 1, 0},
                 Case{false, 3, 3, 1, 1}, Case{true, 2, 0, 0, 0}, Case{true, 3, 2, 1, 0},
                 Case{true, 2, 3, 0, 1}}) {
    PixelBuffer b(4, 4);
    BitmapPaint paint{&image, Transform{}, c.repeat, false, {}};
    Fill(b, Rectangle(0, 0, 4, 4), FillRule::kNonZero, paint);
    EXPECT_EQ(b.At(c.x, c.y), image.At(c.ix, c.iy)) << c.repeat << " " << c.x << "," << c.y;
  }
}

TEST(Bitmap, NearestSamplesMatchTheExactPositionAtEveryPixel) {
  // An image whose pixels spell out their own coordinates in red and green.
  PixelBuffer image(40, 30);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.At(x, y) = PackPixel(255, x, y, 0);
  }
  struct Case { Transform device_to_image; bool repeat; };
  for (Case c : {Case{{0.37, 0, 0, 0.41, 1.3, 2.1}, false},       // upright, inside
                 Case{{0.73, 0, 0, 0.61, -9.7, -5.3}, false},      // upright, clamped
                 Case{{0.73, 0, 0, 0.61, -9.7, -5.3}, true},       // upright, wrapped
                 Case{{0.5, 0.21, -0.19, 0.45, 12.2, 1.713}, true},  // rotated
                 Case{{-0.33, 0, 0, 0.29, 39.9, 0.4}, false}}) {   // mirrored
    BitmapPaint paint{&image, c.device_to_image, c.repeat, false, {}};
    PixelBuffer b(64, 48);
    Fill(b, Rectangle(0, 0, 64, 48), FillRule::kNonZero, paint);
    const Transform& m = c.device_to_image;
    auto place = [&](double u, int size) {
      long long i = static_cast<long long>(std::floor(u));
      if (c.repeat) return static_cast<int>(((i % size) + size) % size);
      return static_cast<int>(std::clamp<long long>(i, 0, size - 1));
    };
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        Point p = m.Apply({x + 0.5, y + 0.5});
        ASSERT_EQ(RedOf(b.At(x, y)), place(p.x, image.width)) << x << "," << y;
        ASSERT_EQ(GreenOf(b.At(x, y)), place(p.y, image.height)) << x << "," << y;
      }
    }
  }
}

TEST(Bitmap, SmoothingInterpolatesBetweenPixelCentres) {
  PixelBuffer image = Checker();
  // Twice the size: device pixel 1's centre (1.5) lies at image 0.75, a quarter of the
  // way from pixel 0's centre to pixel 1's.
  Transform half = Transform::Scale(0.5, 0.5);
  PixelBuffer smooth(4, 4), nearest(4, 4);
  Fill(smooth, Rectangle(0, 0, 4, 4), FillRule::kNonZero, BitmapPaint{&image, half, false, true, {}});
  Fill(nearest, Rectangle(0, 0, 4, 4), FillRule::kNonZero, BitmapPaint{&image, half, false, false, {}});
  ExpectColor(smooth.At(1, 0), {64, 64, 64, 255}, 2, "between black and white");
  ExpectColor(smooth.At(0, 0), {0, 0, 0, 255}, 0, "edge clamps");
  ExpectColor(smooth.At(1, 1), {96, 48, 64, 255}, 2, "four-way mix");
  ExpectColor(nearest.At(1, 0), {0, 0, 0, 255}, 0, "nearest");
  // Repeating, the far edge blends with the opposite side of the image.
  PixelBuffer wrapped(4, 4);
  Fill(wrapped, Rectangle(0, 0, 4, 4), FillRule::kNonZero, BitmapPaint{&image, half, true, true, {}});
  // Device pixel 0 samples image -0.25: a quarter of pixel 1 (the far side) and three
  // quarters of pixel 0, on both axes.
  ExpectColor(wrapped.At(0, 0), {96, 48, 64, 255}, 3, "wraps to the far side");
}

TEST(Bitmap, ColourTransformWorksOnStraightColour) {
  PixelBuffer image(1, 1, Premultiply({200, 100, 50, 128}));
  struct Case { ColorTransform color; Rgba expected; };
  ColorTransform fade;
  fade.mult_a = 128;
  ColorTransform tint;
  tint.mult_r = 0;
  tint.add_b = 100;
  ColorTransform opaque;
  opaque.add_a = 255;
  for (Case c : {Case{fade, {200, 100, 50, 64}}, Case{tint, {0, 100, 150, 128}},
                 Case{opaque, {200, 100, 50, 255}}}) {
    PixelBuffer b(2, 2);
    Fill(b, Rectangle(0, 0, 2, 2), FillRule::kNonZero, BitmapPaint{&image, {}, true, false, c.color});
    ExpectColor(b.At(1, 1), c.expected, 3, "");
  }
}

TEST(Bitmap, MissingOrDamagedImagePaintsNothing) {
  PixelBuffer empty;
  PixelBuffer short_of_pixels(4, 4);
  short_of_pixels.pixels.resize(3);
  const PixelBuffer* images[] = {nullptr, &empty, &short_of_pixels};
  for (const PixelBuffer* image : images) {
    PixelBuffer b(4, 4);
    Fill(b, Rectangle(0, 0, 4, 4), FillRule::kNonZero, BitmapPaint{image, {}, true, true, {}});
    EXPECT_EQ(testing::TotalCoverage(b), 0);
  }
}

}  // namespace
}  // namespace tovra::raster
