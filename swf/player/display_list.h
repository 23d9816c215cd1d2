// The display tree: a timeline's display list by depth, each object with its
// placement and, for a sprite, the instance's own timeline. The drawing code
// walks it read-only, back to front (increasing depth).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "swf/format/types.h"
#include "swf/player/dictionary.h"

namespace tovra::player {

struct Timeline;

struct DisplayObject {
  std::uint16_t character_id = 0;
  swf::Matrix matrix;
  swf::ColorTransform color_transform;
  std::uint16_t ratio = 0;
  std::uint16_t clip_depth = 0;  // 0: drawn; otherwise masks depths up to this one
  std::string name;
  int placed_frame = 1;  // the owning timeline's frame (1-based) that placed it
  // A sprite instance's own timeline. Null for other characters, and for a sprite
  // the player declined to instantiate (nested too deep or too many instances in
  // a damaged movie): such an object draws nothing.
  std::unique_ptr<Timeline> timeline;
};

struct Timeline {
  const TimelineDefinition* definition = nullptr;
  int current_frame = 1;  // 1-based, as frames are counted in the file
  bool playing = true;
  int nesting = 0;        // 0 for the main timeline, 1 for its sprites, ...
  std::map<std::uint16_t, DisplayObject> display_list;  // by depth, back to front
};

}  // namespace tovra::player
