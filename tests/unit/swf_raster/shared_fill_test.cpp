#include <gtest/gtest.h>

#include "scene.h"

namespace tovra::raster {
namespace {

using testing::Rectangle;

const Pixel kRed = Premultiply({255, 0, 0, 255});
const Pixel kBlue = Premultiply({0, 0, 255, 255});

TEST(FillShared, FillsMeetingInsideAPixelLeaveNoSeam) {
  // Two opaque fills share the edge x = 2.5 on a transparent background: the shared
  // pixel must come out opaque, half red and half blue.
  Path left = Rectangle(0, 0, 2.5, 4), right = Rectangle(2.5, 0, 5, 4);
  SharedFill fills[] = {{&left, FillRule::kEvenOdd, SolidPaint{kRed}},
                        {&right, FillRule::kEvenOdd, SolidPaint{kBlue}}};
  PixelBuffer shared(6, 4), one_by_one(6, 4);
  Rasterizer r;
  r.FillShared(shared, fills);
  for (const SharedFill& f : fills) r.Fill(one_by_one, *f.path, f.rule, f.paint);
  EXPECT_LT(AlphaOf(one_by_one.At(2, 1)), 200);  // what the seam looks like otherwise
  Pixel seam = shared.At(2, 1);
  EXPECT_EQ(AlphaOf(seam), 255);
  EXPECT_NEAR(RedOf(seam), 128, 1);
  EXPECT_NEAR(BlueOf(seam), 128, 1);
  EXPECT_EQ(shared.At(1, 1), kRed);
  EXPECT_EQ(shared.At(3, 1), kBlue);
  EXPECT_EQ(shared.At(5, 1), kTransparent);
}

TEST(FillShared, ASingleFillLooksAsIfFilledAlone) {
  // Outer edges and every kind of paint come out as from Fill, give or take rounding;
  // the shape is tall enough to be drawn in several bands of rows.
  PixelBuffer image(2, 2, Premultiply({10, 200, 30, 255}));
  image.At(1, 1) = Premultiply({250, 20, 30, 100});
  GradientStop stops[] = {{0, {255, 0, 0, 128}}, {255, {0, 0, 255, 255}}};
  const Paint paints[] = {
      SolidPaint{Premultiply({40, 80, 120, 200})},
      GradientPaint{GradientKind::kRadial, Transform::Scale(900, 900), BuildGradientTable(stops)},
      BitmapPaint{&image, Transform::Scale(0.3, 0.3), true, true, {}}};
  Path shape = testing::Polygon({{1.3, 0.7}, {17.2, 23.9}, {9.6, 70.1}});
  for (const Paint& paint : paints) {
    PixelBuffer alone(20, 72, Premultiply({90, 90, 90, 255})), shared = alone;
    Rasterizer r;
    r.Fill(alone, shape, FillRule::kEvenOdd, paint);
    SharedFill fill{&shape, FillRule::kEvenOdd, paint};
    r.FillShared(shared, std::span(&fill, 1));
    for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
      for (int shift : {0, 8, 16, 24}) {
        ASSERT_NEAR(int(alone.pixels[i] >> shift & 0xFF), int(shared.pixels[i] >> shift & 0xFF), 1)
            << "pixel " << i << " paint " << paint.index();
      }
    }
  }
}

TEST(FillShared, OverlappingAndMissingFillsAreHarmless) {
  // Fills of one layer are meant to be disjoint, so shares of an edge pixel add up:
  // coinciding fills take a quarter each of the corner pixel. Absent paths, transparent
  // paints and non-finite paths are skipped.
  Path a = Rectangle(0.5, 0.5, 4.5, 4.5), b = Rectangle(0.5, 0.5, 4.5, 4.5);
  Path bad = Rectangle(1, 1, std::nan(""), 3);
  SharedFill fills[] = {{&a, FillRule::kNonZero, SolidPaint{kRed}},
                        {nullptr, FillRule::kNonZero, SolidPaint{kRed}},
                        {&bad, FillRule::kNonZero, SolidPaint{kRed}},
                        {&b, FillRule::kNonZero, SolidPaint{kTransparent}},
                        {&b, FillRule::kNonZero, SolidPaint{kBlue}}};
  PixelBuffer target(6, 6);
  Rasterizer().FillShared(target, fills);
  EXPECT_EQ(target.At(2, 2), kBlue);  // the later fill wins inside
  Pixel corner = target.At(0, 0);
  EXPECT_NEAR(AlphaOf(corner), 128, 1);
  EXPECT_NEAR(RedOf(corner), 64, 1);
  EXPECT_NEAR(BlueOf(corner), 64, 1);
  // Where shares exceed the whole pixel they are scaled back to one.
  Path c = Rectangle(0, 0, 0.8, 1), d = Rectangle(0, 0, 0.8, 1);
  SharedFill heavy[] = {{&c, FillRule::kNonZero, SolidPaint{kRed}},
                        {&d, FillRule::kNonZero, SolidPaint{kBlue}}};
  PixelBuffer small(2, 1);
  Rasterizer().FillShared(small, heavy);
  EXPECT_EQ(AlphaOf(small.At(0, 0)), 255);
  EXPECT_NEAR(RedOf(small.At(0, 0)), 128, 1);
  PixelBuffer empty;
  Rasterizer().FillShared(empty, fills);
}

}  // namespace
}  // namespace tovra::raster
