// Whatever a damaged movie or an absurd transform hands the rasteriser, it must draw
// soundly or not at all: no crash, no write outside the buffer, no invalid pixel.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "scene.h"

namespace tovra::raster {
namespace {

using testing::kOpaqueWhite;
using testing::Rectangle;
using testing::TotalCoverage;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Premultiplied pixels never have a colour channel above alpha.
void ExpectValidPixels(const PixelBuffer& b) {
  for (Pixel p : b.pixels) {
    ASSERT_LE(RedOf(p), AlphaOf(p));
    ASSERT_LE(GreenOf(p), AlphaOf(p));
    ASSERT_LE(BlueOf(p), AlphaOf(p));
  }
}

TEST(Robustness, NonFiniteCoordinatesDrawNothing) {
  for (double bad : {kNaN, kInf, -kInf}) {
    PixelBuffer b(16, 16);
    Path p = Rectangle(2, 2, 12, 12);
    p.points[2].x = bad;
    Fill(b, p, FillRule::kNonZero, SolidPaint{kOpaqueWhite});
    Stroke(b, p, 2, SolidPaint{kOpaqueWhite});
    Path curve;
    curve.MoveTo({1, 1});
    curve.QuadTo({bad, 5}, {10, 10});
    Fill(b, curve, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
    EXPECT_EQ(TotalCoverage(b), 0);
  }
}

TEST(Robustness, HugeCoordinatesStillCoverWhatIsOnScreen) {
  // A triangle far larger than the buffer whose edge crosses it: the part inside is drawn.
  PixelBuffer b(20, 20);
  Fill(b, testing::Polygon({{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}}),
       FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(b.At(15, 2), kOpaqueWhite);  // above the diagonal
  EXPECT_EQ(b.At(2, 15), kTransparent);
  ExpectValidPixels(b);
  // A curve spanning a billion pixels is cut into a bounded number of lines.
  PixelBuffer c(20, 20);
  Path curve;
  curve.MoveTo({-1e12, 10});
  curve.QuadTo({0, -1e12}, {1e12, 10});
  Fill(c, curve, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  Stroke(c, curve, 1e200, SolidPaint{kOpaqueWhite});
  ExpectValidPixels(c);
}

TEST(Robustness, HugeCurveIsExactWhereItCrossesTheBuffer) {
  // One quadratic a million pixels wide: the parabola y = 10 + (x - 20)^2 / 1000, whose
  // apex touches the buffer. Only the part near the buffer is cut finely, to the usual
  // tenth of a pixel.
  const double half = 5e5, rise = half * half / 1000;
  Path p;
  p.MoveTo({20 - half, 10 + rise});
  p.QuadTo({20, 10 - rise}, {20 + half, 10 + rise});
  p.Close();
  PixelBuffer b(40, 20);
  Fill(b, p, FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  for (int x = 0; x < 40; ++x) {
    double dx = x + 0.5 - 20;
    EXPECT_NEAR(testing::CoverageAt(b, x, 10), 1 - (dx * dx + 1.0 / 12) / 1000, kFlatnessPx) << x;
    EXPECT_EQ(b.At(x, 9), kTransparent) << x;
    EXPECT_EQ(b.At(x, 11), kOpaqueWhite) << x;
  }
}

TEST(Robustness, DegeneratePathsAndBuffers) {
  PixelBuffer b(8, 8);
  Path truncated;  // verbs without their points read the origin
  truncated.verbs = {PathVerb::kMove, PathVerb::kQuad, PathVerb::kLine, PathVerb::kClose};
  truncated.points = {{7, 7}};
  Path lines_only;  // no MoveTo: starts at the origin
  lines_only.LineTo({8, 0});
  lines_only.LineTo({8, 8});
  Path flat = Rectangle(1, 3, 7, 3);  // no area
  Path closes_only;
  closes_only.Close();
  closes_only.Close();
  for (const Path* p : {&truncated, &flat, &closes_only}) {
    Fill(b, *p, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  }
  Fill(b, lines_only, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(b.At(7, 1), kOpaqueWhite);
  ExpectValidPixels(b);

  // Empty buffers, and one whose pixel vector does not match its size.
  PixelBuffer empty, negative(-5, 3), inconsistent(8, 8);
  inconsistent.pixels.resize(10);
  for (PixelBuffer* target : {&empty, &negative, &inconsistent}) {
    Fill(*target, Rectangle(0, 0, 8, 8), FillRule::kNonZero, SolidPaint{kOpaqueWhite});
    Stroke(*target, Rectangle(0, 0, 8, 8), 3, SolidPaint{kOpaqueWhite});
  }
  EXPECT_EQ(inconsistent.pixels, std::vector<Pixel>(10, kTransparent));
}

TEST(Robustness, AbsurdPaintTransforms) {
  PixelBuffer image(3, 3, kOpaqueWhite);
  for (Transform t : {Transform{1e300, 1e300, 1e300, 1e300, 1e300, -1e300},
                      Transform{kNaN, 0, 0, kNaN, 0, 0}, Transform{kInf, -kInf, 0, 0, 0, 0}}) {
    PixelBuffer b(8, 8);
    for (bool repeat : {false, true}) {
      for (bool smooth : {false, true}) {
        Fill(b, Rectangle(0, 0, 8, 8), FillRule::kNonZero, BitmapPaint{&image, t, repeat, smooth, {}});
      }
    }
    GradientStop stops[] = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
    for (GradientKind kind : {GradientKind::kLinear, GradientKind::kRadial}) {
      Fill(b, Rectangle(0, 0, 8, 8), FillRule::kNonZero, GradientPaint{kind, t, BuildGradientTable(stops)});
    }
    ExpectValidPixels(b);
  }
}

TEST(Robustness, RandomPolygonsStayInsideTheBufferAndValid) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> coordinate(-40, 80);
  std::uniform_int_distribution<int> alpha(0, 255);
  Rasterizer r;
  PixelBuffer b(40, 30);
  for (int shape = 0; shape < 300; ++shape) {
    Path p;
    p.MoveTo({coordinate(random), coordinate(random)});
    for (int i = 0; i < 6; ++i) {
      if (i % 2) {
        p.QuadTo({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)});
      } else {
        p.LineTo({coordinate(random), coordinate(random)});
      }
    }
    Pixel color = Premultiply({200, 120, 40, static_cast<std::uint8_t>(alpha(random))});
    FillRule rule = shape % 2 ? FillRule::kEvenOdd : FillRule::kNonZero;
    if (shape % 3 == 0) {
      r.Stroke(b, p, shape % 7, SolidPaint{color});
    } else {
      r.Fill(b, p, rule, SolidPaint{color});
    }
  }
  EXPECT_EQ(b.pixels.size(), 40u * 30u);
  ExpectValidPixels(b);
}

}  // namespace
}  // namespace tovra::raster
