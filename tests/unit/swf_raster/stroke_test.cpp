#include <gtest/gtest.h>

#include <numbers>

#include "scene.h"

namespace tovra::raster {
namespace {

using testing::CoverageAt;
using testing::kOpaqueWhite;
using testing::TotalCoverage;

Path Line(std::initializer_list<Point> points) {
  Path p;
  bool first = true;
  for (Point q : points) {
    if (first) p.MoveTo(q); else p.LineTo(q);
    first = false;
  }
  return p;
}

TEST(Stroke, HairlineOnPixelCentresIsOnePixelCrisp) {
  PixelBuffer b(12, 12);
  Stroke(b, Line({{2.5, 5.5}, {9.5, 5.5}}), 1.0, SolidPaint{kOpaqueWhite});
  for (int x = 3; x <= 8; ++x) {
    EXPECT_EQ(b.At(x, 5), kOpaqueWhite) << x;
    EXPECT_EQ(b.At(x, 4), kTransparent) << x;
    EXPECT_EQ(b.At(x, 6), kTransparent) << x;
  }
  // Round caps reach half a pixel past each end: half a pixel plus half a dot.
  EXPECT_NEAR(CoverageAt(b, 2, 5), 0.5 + std::numbers::pi / 8, 0.02);
  EXPECT_NEAR(CoverageAt(b, 9, 5), 0.5 + std::numbers::pi / 8, 0.02);
  EXPECT_EQ(b.At(1, 5), kTransparent);
  // A vertical hairline likewise.
  PixelBuffer v(12, 12);
  Stroke(v, Line({{4.5, 1.5}, {4.5, 10.5}}), 1.0, SolidPaint{kOpaqueWhite});
  for (int y = 2; y <= 9; ++y) {
    EXPECT_EQ(v.At(4, y), kOpaqueWhite) << y;
    EXPECT_EQ(v.At(3, y), kTransparent) << y;
  }
}

TEST(Stroke, AreaIsLengthTimesWidthPlusRoundCaps) {
  struct Case { double width; };
  for (Case c : {Case{1}, Case{3}, Case{6.5}}) {
    PixelBuffer b(64, 64);
    Stroke(b, Line({{10, 20}, {50, 41}}), c.width, SolidPaint{kOpaqueWhite});
    double length = std::hypot(40, 21);
    double r = c.width / 2;
    double expected = length * c.width + std::numbers::pi * r * r;
    EXPECT_NEAR(TotalCoverage(b), expected, 0.01 * expected) << c.width;
  }
}

TEST(Stroke, JoinsDoNotDoubleCoverAndCornersAreRound) {
  // A right-angled polyline: two arms that share an r x r square at the corner, half a
  // dot at each end and a quarter of one round the outside of the corner.
  PixelBuffer b(64, 64);
  const double w = 8, r = w / 2;
  Stroke(b, Line({{10, 10}, {50, 10}, {50, 50}}), w, SolidPaint{kOpaqueWhite});
  double expected = 80 * w - r * r + std::numbers::pi * r * r * 5 / 4;
  EXPECT_NEAR(TotalCoverage(b), expected, 0.005 * expected);
  EXPECT_EQ(b.At(50, 10), kOpaqueWhite);  // at the corner
  EXPECT_EQ(b.At(52, 8), kOpaqueWhite);   // inside the rounded corner
  EXPECT_EQ(b.At(53, 6), kTransparent);   // where a square corner would reach
}

TEST(Stroke, ClosedLoopLeavesItsInsideEmpty) {
  Path p = testing::Rectangle(10, 10, 40, 40);
  PixelBuffer b(50, 50);
  Stroke(b, p, 4, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(b.At(25, 25), kTransparent);
  EXPECT_EQ(b.At(25, 10), kOpaqueWhite);
  EXPECT_EQ(b.At(10, 25), kOpaqueWhite);
  // All four corners joined round, none capped: a rounded square less a sharp one.
  const double r = 2;
  double expected = (30 + 2 * r) * (30 + 2 * r) - 4 * r * r + std::numbers::pi * r * r -
                    (30 - 2 * r) * (30 - 2 * r);
  EXPECT_NEAR(TotalCoverage(b), expected, 0.005 * expected);
  // Coming back to the start without Close is the same loop.
  PixelBuffer again(50, 50);
  Stroke(again, Line({{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}}), 4,
         SolidPaint{kOpaqueWhite});
  EXPECT_EQ(again.pixels, b.pixels);
}

TEST(Stroke, CurvesAreStrokedAlongTheirLength) {
  // A quarter of a circle of radius 30 drawn as one quadratic: close to 47 pixels long.
  Path p;
  p.MoveTo({40, 10});
  p.QuadTo({40, 40}, {10, 40});
  PixelBuffer b(50, 50);
  Stroke(b, p, 2, SolidPaint{kOpaqueWhite});
  EXPECT_GT(TotalCoverage(b), 2 * 44.0);
  EXPECT_LT(TotalCoverage(b), 2 * 50.0 + std::numbers::pi);
  EXPECT_EQ(b.At(25, 25), kTransparent);
}

TEST(Stroke, WidePenReachesInFromACurveOutsideTheBuffer) {
  // The curve lies wholly above the buffer; only its wide stroke's ends reach in.
  Path p;
  p.MoveTo({0, -2});
  p.QuadTo({20, -30}, {40, -2});
  PixelBuffer b(40, 10);
  Stroke(b, p, 8, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(b.At(20, 0), kTransparent);  // the curve is far above here
  EXPECT_GT(CoverageAt(b, 0, 0), 0.5);   // the round end reaches in
  EXPECT_GT(CoverageAt(b, 39, 0), 0.5);
}

TEST(Stroke, DegenerateInputs) {
  PixelBuffer b(20, 20);
  // A pen put down and lifted at one point leaves a round dot.
  Stroke(b, Line({{10, 10}, {10, 10}}), 4, SolidPaint{kOpaqueWhite});
  EXPECT_NEAR(TotalCoverage(b), std::numbers::pi * 4, 0.05);
  // No width, a negative or non-finite width, or an empty path: nothing.
  PixelBuffer e(20, 20);
  for (double w : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Stroke(e, Line({{2, 2}, {18, 18}}), w, SolidPaint{kOpaqueWhite});
  }
  Stroke(e, Path{}, 2, SolidPaint{kOpaqueWhite});
  Path lone;
  lone.MoveTo({5, 5});
  Stroke(e, lone, 2, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(TotalCoverage(e), 0);
  // A hairline folding back on itself stays one pixel wide.
  PixelBuffer f(20, 20);
  Stroke(f, Line({{2.5, 8.5}, {16.5, 8.5}, {4.5, 8.5}}), 1, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(f.At(10, 8), kOpaqueWhite);
  EXPECT_EQ(f.At(10, 7), kTransparent);
  EXPECT_EQ(f.At(10, 9), kTransparent);
  // Where it turns back, a wide pen leaves a round tip rather than a flat end.
  PixelBuffer tip(40, 40);
  Stroke(tip, Line({{5, 20.5}, {30, 20.5}, {10, 20.5}}), 6, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(tip.At(31, 20), kOpaqueWhite);
  EXPECT_EQ(tip.At(32, 17), kTransparent);
}

}  // namespace
}  // namespace tovra::raster
