// The movie's five sprites, each a timeline of its own, in id order.
#pragma once

#include <vector>

#include "swf/format/types.h"
#include "tools/movie_builder/layout.h"

namespace tovra::movie {

std::vector<swf::DefineSprite> Sprites();

}  // namespace tovra::movie
