/*
 * Computes stage twips to device pixels: the scale mode sizes the stage, and the alignment places
 * it within the space left over.
 */
#include "swf/player/draw_view.h"

#include <algorithm>

namespace tovra::player {

raster::Transform StageToDevice(const Settings& settings, const swf::Rect& stage, int width,
                                int height) {
  const double stage_w = double(stage.x_max - stage.x_min) / swf::kTwipsPerPixel;
  const double stage_h = double(stage.y_max - stage.y_min) / swf::kTwipsPerPixel;
  double sx = 1, sy = 1;
  // An empty stage cannot be scaled to fit: it is shown one to one.
  if (stage_w > 0 && stage_h > 0) {
    const double fit_x = width / stage_w, fit_y = height / stage_h;
    switch (settings.scale) {
      case ScaleMode::kShowAll: sx = sy = std::min(fit_x, fit_y); break;
      case ScaleMode::kNoBorder: sx = sy = std::max(fit_x, fit_y); break;
      case ScaleMode::kExactFit: sx = fit_x; sy = fit_y; break;
      case ScaleMode::kNoScale: break;
    }
  }
  // For a 550x400 pixel stage in an 800x600 box under show-all, the scale is 800/550, about
  // 1.4545, which leaves free_y at about 18.2, so centring puts the stage about 9.1 pixels down.
  const double free_x = width - stage_w * sx, free_y = height - stage_h * sy;
  double ox = free_x / 2, oy = free_y / 2;
  if (settings.align_x == HorizontalAlign::kLeft) ox = 0;
  if (settings.align_x == HorizontalAlign::kRight) ox = free_x;
  if (settings.align_y == VerticalAlign::kTop) oy = 0;
  if (settings.align_y == VerticalAlign::kBottom) oy = free_y;
  const double twip_x = sx / swf::kTwipsPerPixel, twip_y = sy / swf::kTwipsPerPixel;
  // The translation subtracts the scaled stage origin, so that the stage's top-left corner lands
  // at the offset.
  return {twip_x, 0, 0, twip_y, ox - stage.x_min * twip_x, oy - stage.y_min * twip_y};
}

}  // namespace tovra::player
