// The movie's eight shapes. Sizes are in stage pixels as the movie's layout
// gives them; each shape is centred on its own origin unless said otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "swf/format/types.h"
#include "tools/movie_builder/photos.h"

namespace tovra::movie {

inline constexpr swf::Rgba kBlue{0, 0, 153, 255};
inline constexpr swf::Rgba kDarkBlue{0, 0, 102, 255};
inline constexpr swf::Rgba kNavy{0, 0, 102, 255};
inline constexpr swf::Rgba kLightGrey{204, 204, 204, 255};
inline constexpr swf::Rgba kBlack{0, 0, 0, 255};
inline constexpr swf::Rgba kWhite{255, 255, 255, 255};

// The stage: 550 x 400 pixels.
inline constexpr int kStageWidth = 550;
inline constexpr int kStageHeight = 400;

// A rectangle over the whole stage, origin at the stage's top-left corner,
// filled left to right from blue to darker blue, with a one-pixel black outline.
swf::DefineShape StageGradientShape(std::uint16_t id);

// The same gradient and outline on a w x h panel.
swf::DefineShape GradientPanelShape(std::uint16_t id, double w_px, double h_px);

// A solid rectangle with a one-pixel black outline.
swf::DefineShape OutlinedBoxShape(std::uint16_t id, double w_px, double h_px, swf::Rgba fill);

// The row of small light-grey blocks: `count` blocks of w x h, one every `pitch`
// pixels; its origin is the row's left end, vertically centred.
swf::DefineShape BlockRowShape(std::uint16_t id, int count, double pitch_px, double w_px,
                               double h_px);

// A w x h rectangle showing a whole bitmap of bitmap_w x bitmap_h pixels.
swf::DefineShape PictureShape(std::uint16_t id, std::uint16_t bitmap_id, int bitmap_w,
                              int bitmap_h, double w_px, double h_px);

// The photographs side by side in cells of equal width, photo_h high, in a strip
// w x h; origin at the strip's left end, vertically centred. Bitmap ids are
// first_bitmap_id, first_bitmap_id + 1, ... in the photographs' order.
swf::DefineShape PhotoStripShape(std::uint16_t id, const std::vector<Photo>& photos,
                                 std::uint16_t first_bitmap_id, double w_px, double h_px,
                                 double photo_h_px);

}  // namespace tovra::movie
