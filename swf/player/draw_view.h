// Where the stage lands in the player's box: the scale mode and alignment settings
// turn stage twips into device pixels of a box of a given size.
#pragma once

#include "swf/format/types.h"
#include "swf/player/settings.h"
#include "swf/raster/geometry.h"

namespace tovra::player {

// Stage twips -> device pixels of a width x height box. Nothing is clipped to the
// stage: whatever lies beside it shows in the free bands of the box.
raster::Transform StageToDevice(const Settings& settings, const swf::Rect& stage, int width,
                                int height);

}  // namespace tovra::player
