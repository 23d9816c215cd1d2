/*
 * Checks the raster core's basic pieces: packing a pixel into one 32-bit word, premultiplying
 * straight colour and back, source-over compositing, affine transforms and colour transforms.
 * Compositing is checked through Fill with a rectangle of fractional width, so partial coverage
 * comes from the rasterizer itself. The damaged-data cases check that out-of-range input saturates
 * instead of wrapping.
 */
#include <gtest/gtest.h>

#include "scene.h"

namespace tovra::raster {
namespace {

using testing::Rectangle;

TEST(Pixel, LayoutIsThatOfA32BitDib) {
  Pixel p = PackPixel(0x80, 0x40, 0x20, 0x10);
  EXPECT_EQ(p, 0x80402010u);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&p);
  // Byte order in memory matches the listed layout only on a little-endian host.
  EXPECT_EQ(bytes[0], 0x10);  // blue first, alpha last
  EXPECT_EQ(bytes[3], 0x80);
}

TEST(Pixel, PremultiplyRoundTrips) {
  struct Case { Rgba straight; Pixel premultiplied; };
  // With alpha 128, 255 * 128 / 255 = 128 per channel, giving 0x80808080; alpha 0 zeroes every
  // channel.
  for (Case c : {Case{{255, 128, 0, 255}, 0xFFFF8000u}, Case{{255, 255, 255, 128}, 0x80808080u},
                 Case{{10, 20, 30, 0}, 0}}) {
    EXPECT_EQ(Premultiply(c.straight), c.premultiplied);
  }
  EXPECT_EQ(Unpremultiply(0x80808080u), (Rgba{255, 255, 255, 128}));
  EXPECT_EQ(Unpremultiply(0), (Rgba{0, 0, 0, 0}));
  // Channels above alpha (damaged data) saturate instead of wrapping.
  EXPECT_EQ(Unpremultiply(0x10FF0000u).r, 255);
}

TEST(Composite, SourceOverWithPremultipliedAlpha) {
  struct Case {
    Pixel dst;
    Rgba src;
    double coverage;  // of the pixel by the shape
    Rgba expected;
  };
  const Pixel opaque_blue = Premultiply({0, 0, 255, 255});
  for (Case c : {
           // Half-alpha red over opaque blue: red 255 * 128/255 = 128, blue 255 * 127/255 = 127.
           // Half coverage of opaque red gives the same mix.
           Case{opaque_blue, {255, 0, 0, 255}, 1, {255, 0, 0, 255}},
           Case{opaque_blue, {255, 0, 0, 128}, 1, {128, 0, 127, 255}},
           Case{opaque_blue, {255, 0, 0, 255}, 0.5, {128, 0, 127, 255}},
           Case{kTransparent, {255, 0, 0, 128}, 1, {255, 0, 0, 128}},
           Case{kTransparent, {255, 0, 0, 255}, 0.5, {255, 0, 0, 128}},
           Case{Premultiply({0, 0, 255, 128}), {255, 0, 0, 128}, 1, {170, 0, 85, 192}},
       }) {
    PixelBuffer b(2, 1, c.dst);
    Fill(b, Rectangle(0, 0, c.coverage, 1), FillRule::kNonZero, SolidPaint{Premultiply(c.src)});
    Rgba got = Unpremultiply(b.At(0, 0));
    EXPECT_NEAR(got.r, c.expected.r, 2);
    EXPECT_NEAR(got.g, c.expected.g, 2);
    EXPECT_NEAR(got.b, c.expected.b, 2);
    EXPECT_NEAR(got.a, c.expected.a, 2);
    EXPECT_EQ(b.At(1, 0), c.dst);  // untouched beside the shape
  }
}

TEST(Transform, ComposesInOrderAndInverts) {
  Transform scale = Transform::Scale(2, 3);
  Transform move = Transform::Translate(10, 20);
  Point p{1, 1};
  // Then applies the left transform first: (1*2+10, 1*3+20) = (12, 23), and the other order gives
  // (11*2, 21*3).
  EXPECT_EQ(scale.Then(move).Apply(p), (Point{12, 23}));
  EXPECT_EQ(move.Then(scale).Apply(p), (Point{22, 63}));
  Transform skew{1.5, 0.25, -0.5, 2, 7, -3};
  auto inverse = skew.Inverse();
  ASSERT_TRUE(inverse.has_value());
  Point back = inverse->Apply(skew.Apply({4, -9}));
  EXPECT_NEAR(back.x, 4, 1e-12);
  EXPECT_NEAR(back.y, -9, 1e-12);
  // Determinant 1*4 - 2*2 = 0, then a NaN entry, then 1e-200 squared, which underflows to zero.
  EXPECT_FALSE((Transform{1, 2, 2, 4, 0, 0}.Inverse().has_value()));
  EXPECT_FALSE((Transform{std::nan(""), 0, 0, 1, 0, 0}.Inverse().has_value()));
  EXPECT_FALSE((Transform{1e-200, 0, 0, 1e-200, 0, 0}.Inverse().has_value()));
}

TEST(ColorTransform, AppliesAndFoldsChildBeforeParent) {
  ColorTransform child;
  child.mult_r = 128;
  child.add_g = 40;
  ColorTransform parent;
  parent.mult_g = 512;
  parent.add_r = -10;
  Rgba c{200, 100, 0, 255};
  Rgba stepwise = parent.Apply(child.Apply(c));
  EXPECT_EQ(parent.After(child).Apply(c), stepwise);
  // Red: 200 * 128/256 = 100, minus 10 gives 90. Green: (100 + 40) * 512/256 = 280, clamped to
  // 255.
  EXPECT_EQ(stepwise, (Rgba{90, 255, 0, 255}));
  EXPECT_TRUE(ColorTransform{}.IsIdentity());
  // Extreme multipliers from a damaged movie saturate rather than overflow.
  ColorTransform huge{1 << 30, 1 << 30, 1 << 30, 1 << 30, 0, 0, 0, 0};
  EXPECT_EQ(huge.After(huge).Apply({1, 1, 1, 1}), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace tovra::raster
