/*
 * Tests StageToDevice, which maps a stage rectangle in twips into a device box of a given pixel
 * size, following the Settings scale mode and alignment, and returns a raster::Transform. Each
 * case checks the scale per stage pixel (a and d times kTwipsPerPixel), zero shear terms and the
 * translation of the stage corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "swf/player/draw_view.h"

namespace tovra::player {
namespace {

struct PlacementCase {
  const char* what;
  Settings settings;
  int width, height;
  // With show-all in a 545×369 box, the scale is min(545/550, 369/400) = 0.9225. The width is 550
  // × 0.9225 = 507.375, and the 37.625 left over is split into two bands of 18.8125. No-border at
  // 640×400 takes the larger scale, 640/550. The height then becomes 465.45, overflowing by 65.45,
  // so the top sits at −32.727. No-scale in a 500-wide box overflows by 50, centred at −25.
  double scale_x, scale_y, left, top;  // device pixels per stage pixel; stage corner
};

Settings With(ScaleMode scale, HorizontalAlign x = HorizontalAlign::kCentre,
              VerticalAlign y = VerticalAlign::kCentre) {
  Settings s;
  s.scale = scale;
  s.align_x = x;
  s.align_y = y;
  return s;
}

TEST(StageToDevice, PlacesA550By400StageInTheBox) {
  // {xmin, xmax, ymin, ymax} in twips: a stage of 550×400 pixels.
  const swf::Rect stage{0, 11000, 0, 8000};
  const PlacementCase cases[] = {
      {"the saver's box: bands of 18.8 pixels", With(ScaleMode::kShowAll), 545, 369, 0.9225, 0.9225, 18.8125, 0},
      {"wider box, no scaling", With(ScaleMode::kShowAll), 640, 400, 1, 1, 45, 0},
      {"taller box", With(ScaleMode::kShowAll), 550, 800, 1, 1, 0, 200},
      {"left", With(ScaleMode::kShowAll, HorizontalAlign::kLeft), 640, 400, 1, 1, 0, 0},
      {"right", With(ScaleMode::kShowAll, HorizontalAlign::kRight), 640, 400, 1, 1, 90, 0},
      {"bottom", With(ScaleMode::kShowAll, HorizontalAlign::kCentre, VerticalAlign::kBottom), 550, 800, 1, 1, 0, 400},
      {"no border crops", With(ScaleMode::kNoBorder), 640, 400, 640 / 550.0, 640 / 550.0, 0, -32.7272727},
      {"exact fit stretches", With(ScaleMode::kExactFit), 1100, 200, 2, 0.5, 0, 0},
      {"no scale overflows evenly", With(ScaleMode::kNoScale), 500, 400, 1, 1, -25, 0},
  };
  for (const auto& c : cases) {
    const raster::Transform t = StageToDevice(c.settings, stage, c.width, c.height);
    EXPECT_NEAR(t.a * swf::kTwipsPerPixel, c.scale_x, 1e-6) << c.what;
    EXPECT_NEAR(t.d * swf::kTwipsPerPixel, c.scale_y, 1e-6) << c.what;
    EXPECT_EQ(t.b, 0) << c.what;
    EXPECT_EQ(t.c, 0) << c.what;
    EXPECT_NEAR(t.tx, c.left, 1e-6) << c.what;
    EXPECT_NEAR(t.ty, c.top, 1e-6) << c.what;
  }
}

TEST(StageToDevice, StageNotAtTheOriginAndEmptyStages) {
  // The stage's own corner lands where the box places it.
  const raster::Transform moved = StageToDevice(Settings{}, {2000, 13000, 1000, 9000}, 550, 400);
  const raster::Point corner = moved.Apply({2000, 1000});
  EXPECT_NEAR(corner.x, 0, 1e-9);
  EXPECT_NEAR(corner.y, 0, 1e-9);
  // An empty stage cannot be fitted: shown one to one, finite.
  const raster::Transform empty = StageToDevice(Settings{}, {0, 0, 0, 0}, 545, 369);
  EXPECT_DOUBLE_EQ(empty.a * swf::kTwipsPerPixel, 1);
  EXPECT_TRUE(std::isfinite(empty.tx) && std::isfinite(empty.ty));
}

}  // namespace
}  // namespace tovra::player
