// Drawing the display tree into a pixel buffer: the body of Player::Draw.
#pragma once

#include <deque>
#include <memory>
#include <unordered_map>

#include "swf/player/draw_outline.h"
#include "swf/player/draw_recolor.h"
#include "swf/raster/raster.h"

namespace tovra::player {

class Player;

// The box as it stands after drawing the main timeline's first objects, when those are
// plain shapes or texts that stay where they are (a movie's background picture): the
// next frame starts from a copy instead of drawing them again.
struct BackdropObject {
  std::uint16_t depth = 0, character_id = 0;
  swf::Matrix matrix;
  swf::ColorTransform color_transform;
  bool operator==(const BackdropObject&) const = default;
};

struct Backdrop {
  std::vector<BackdropObject> objects;
  int width = 0, height = 0;
  int uses = 0;                // frames in a row that began with these objects
  raster::PixelBuffer pixels;  // taken at the second frame in a row
};

// What drawing keeps between frames: each shape's and glyph's outline, built at its
// first use (characters never change once loaded), recoloured bitmaps, the backdrop,
// and the rasteriser's and the transformed paths' memory, so that a frame allocates
// next to nothing.
struct DrawCache {
  std::unordered_map<const swf::Shape*, Outline> outlines;
  RecoloredBitmaps recolored;
  raster::Rasterizer rasterizer;
  raster::Path device_path;
  std::vector<raster::Path> fill_paths;
  std::vector<raster::SharedFill> shared_fills;
  // Two buffers (mask, clipped layer) per level of clipping layers inside each other;
  // a deque, so that a deeper level's buffers never move a shallower level's.
  std::deque<raster::PixelBuffer> mask_buffers;
  Backdrop backdrop;
};

// Draws `player`'s current frame over the whole of `target` (the player's box).
// `cache` is created at the first call and reused after.
void DrawMovie(const Player& player, std::shared_ptr<DrawCache>& cache, raster::PixelBuffer& target);

}  // namespace tovra::player
