#include <gtest/gtest.h>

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
