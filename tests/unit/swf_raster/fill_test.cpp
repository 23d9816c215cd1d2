#include <gtest/gtest.h>

#include <numbers>

#include "scene.h"

namespace tovra::raster {
namespace {

using testing::CoverageAt;
using testing::kOpaqueWhite;
using testing::Polygon;
using testing::Rectangle;
using testing::TotalCoverage;

constexpr double kLevel = 1.0 / 255;  // one step of 8-bit coverage

TEST(Fill, RectangleWithFractionalEdgesCoversExactAreas) {
  PixelBuffer b(8, 6);
  Fill(b, Rectangle(1.25, 2.5, 4.75, 3.5), FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  struct Case { int x, y; double area; };
  for (Case c : {Case{0, 2, 0}, Case{1, 2, 0.375}, Case{2, 2, 0.5}, Case{3, 2, 0.5},
                 Case{4, 2, 0.375}, Case{5, 2, 0}, Case{1, 3, 0.375}, Case{2, 3, 0.5},
                 Case{2, 1, 0}, Case{2, 4, 0}}) {
    EXPECT_NEAR(CoverageAt(b, c.x, c.y), c.area, kLevel) << c.x << "," << c.y;
  }
  EXPECT_NEAR(TotalCoverage(b), 3.5 * 1.0, 8 * kLevel);
}

TEST(Fill, PixelAlignedRectangleIsCrispAndDirectionDoesNotMatter) {
  for (bool reversed : {false, true}) {
    PixelBuffer b(6, 6);
    Path p = reversed ? Polygon({{1, 1}, {1, 4}, {5, 4}, {5, 1}}) : Rectangle(1, 1, 5, 4);
    Fill(b, p, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
        EXPECT_EQ(b.At(x, y), inside ? kOpaqueWhite : kTransparent) << x << "," << y;
      }
    }
  }
}

TEST(Fill, OverlappingSquaresLeaveAHoleOnlyUnderEvenOdd) {
  Path p = Rectangle(0, 0, 6, 6);
  Path second = Rectangle(3, 3, 9, 9);
  p.verbs.insert(p.verbs.end(), second.verbs.begin(), second.verbs.end());
  p.points.insert(p.points.end(), second.points.begin(), second.points.end());
  struct Case { FillRule rule; Pixel overlap; };
  for (Case c : {Case{FillRule::kEvenOdd, kTransparent}, Case{FillRule::kNonZero, kOpaqueWhite}}) {
    PixelBuffer b(10, 10);
    Fill(b, p, c.rule, SolidPaint{kOpaqueWhite});
    EXPECT_EQ(b.At(4, 4), c.overlap);
    EXPECT_EQ(b.At(1, 1), kOpaqueWhite);
    EXPECT_EQ(b.At(7, 7), kOpaqueWhite);
    EXPECT_EQ(b.At(7, 1), kTransparent);
  }
}

TEST(Fill, NonZeroCountsWindingSoOppositeLoopsCancel) {
  // The inner square runs the other way round: under non-zero it is a hole too.
  Path p = Rectangle(0, 0, 9, 9);
  Path inner = Polygon({{3, 3}, {3, 6}, {6, 6}, {6, 3}});
  p.verbs.insert(p.verbs.end(), inner.verbs.begin(), inner.verbs.end());
  p.points.insert(p.points.end(), inner.points.begin(), inner.points.end());
  PixelBuffer b(9, 9);
  Fill(b, p, FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(b.At(4, 4), kTransparent);
  EXPECT_EQ(b.At(1, 4), kOpaqueWhite);
}

TEST(Fill, QuadraticCurveEnclosesTwoThirdsOfItsTriangle) {
  // The region between a parabola and its chord has 2/3 of the area of the triangle
  // made by the end points and the control point.
  PixelBuffer b(64, 64);
  Path p;
  p.MoveTo({4, 60});
  p.QuadTo({32, 4}, {60, 60});
  p.Close();
  Fill(b, p, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  // Chords cut under the curve by at most a tenth of a pixel.
  double triangle = 0.5 * 56 * 56;
  EXPECT_NEAR(TotalCoverage(b), triangle * 2 / 3, 0.005 * triangle);
  EXPECT_EQ(b.At(32, 40), kOpaqueWhite);
  EXPECT_EQ(b.At(32, 20), kTransparent);  // the curve's apex is at y = 32
}

TEST(Fill, CircleAreaFromCurves) {
  // Eight quadratic arcs approximate a circle to well under a pixel.
  const double r = 20, cx = 25, cy = 25;
  Path p;
  p.MoveTo({cx + r, cy});
  for (int i = 0; i < 8; ++i) {
    double a0 = i * std::numbers::pi / 4, a1 = (i + 1) * std::numbers::pi / 4;
    double mid = (a0 + a1) / 2, k = r / std::cos(std::numbers::pi / 8);
    p.QuadTo({cx + k * std::cos(mid), cy + k * std::sin(mid)},
             {cx + r * std::cos(a1), cy + r * std::sin(a1)});
  }
  PixelBuffer b(50, 50);
  Fill(b, p, FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  EXPECT_NEAR(TotalCoverage(b), std::numbers::pi * r * r, 0.01 * std::numbers::pi * r * r);
}

TEST(Fill, WithoutAntiAliasingPixelsAreAllOrNothing) {
  PixelBuffer b(8, 6);
  Fill(b, Rectangle(1.25, 2.5, 4.75, 4.75), FillRule::kNonZero, SolidPaint{kOpaqueWhite},
       RasterOptions{.anti_alias = false});
  for (Pixel px : b.pixels) EXPECT_TRUE(px == kOpaqueWhite || px == kTransparent);
  EXPECT_EQ(b.At(2, 2), kOpaqueWhite);  // half covered
  EXPECT_EQ(b.At(1, 2), kTransparent);  // 0.375 covered
  EXPECT_EQ(b.At(1, 4), kOpaqueWhite);  // 0.5625 covered
}

TEST(Fill, ShapesReachingPastTheEdgesAreClipped) {
  // Left of, right of, above and below the buffer at once; the winding carried in from
  // the left and the part beyond the right edge must both come out right.
  PixelBuffer b(10, 10);
  Fill(b, Polygon({{-50, 2.5}, {70, 2.5}, {70, 30}, {-50, 30}}), FillRule::kNonZero,
       SolidPaint{kOpaqueWhite});
  for (int x = 0; x < 10; ++x) {
    EXPECT_NEAR(CoverageAt(b, x, 2), 0.5, kLevel);
    EXPECT_EQ(b.At(x, 9), kOpaqueWhite);
    EXPECT_EQ(b.At(x, 1), kTransparent);
  }
  // A slanted edge that starts off-screen on the left: the part inside is exact.
  PixelBuffer s(4, 4);
  Fill(s, Polygon({{-4, 0}, {4, 0}, {4, 4}}), FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  // Inside the buffer the triangle is 0 <= y <= (x + 4) / 2: an area of 12.
  EXPECT_NEAR(TotalCoverage(s), 12, 4 * kLevel);
  EXPECT_NEAR(CoverageAt(s, 0, 2), 0.25, kLevel);
}

TEST(Fill, SubpathsAreClosedImplicitly) {
  Path open;
  open.MoveTo({1, 1});
  open.LineTo({5, 1});
  open.LineTo({5, 5});
  open.LineTo({1, 5});  // no Close
  PixelBuffer a(6, 6), b(6, 6);
  Fill(a, open, FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  Fill(b, Rectangle(1, 1, 5, 5), FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Fill, TransformedPathMatchesPathBuiltInPlace) {
  Path unit = Rectangle(0, 0, 1, 1);
  Transform t = Transform::Scale(20, 20).Then(Transform::Translate(0.5, 0.5));
  PixelBuffer a(24, 24), b(24, 24);
  Fill(a, unit.Transformed(t), FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  Fill(b, Rectangle(0.5, 0.5, 20.5, 20.5), FillRule::kEvenOdd, SolidPaint{kOpaqueWhite});
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Fill, OneRasterizerGivesTheSameResultsCallAfterCall) {
  // Scratch memory kept between calls must not leak one shape into the next.
  Rasterizer r;
  PixelBuffer big(40, 40), small(40, 40), fresh(40, 40);
  r.Fill(big, Rectangle(-5, -5, 45, 45), FillRule::kNonZero, SolidPaint{kOpaqueWhite});
  r.Fill(small, Polygon({{3.3, 4.1}, {20.7, 9.2}, {11.1, 30.6}}), FillRule::kNonZero,
         SolidPaint{kOpaqueWhite});
  Fill(fresh, Polygon({{3.3, 4.1}, {20.7, 9.2}, {11.1, 30.6}}), FillRule::kNonZero,
       SolidPaint{kOpaqueWhite});
  EXPECT_EQ(small.pixels, fresh.pixels);
}

}  // namespace
}  // namespace tovra::raster
