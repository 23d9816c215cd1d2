// Building blocks for timelines: placing, moving and removing objects, frames.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "swf/format/types.h"

namespace tovra::movie {

swf::Tag Place(std::uint16_t depth, std::uint16_t character, const swf::Matrix& matrix,
               std::optional<swf::ColorTransform> color = std::nullopt);
swf::Tag Move(std::uint16_t depth, std::optional<swf::Matrix> matrix,
              std::optional<swf::ColorTransform> color = std::nullopt);
swf::Tag Remove(std::uint16_t depth);
swf::Tag ShowFrame();

// A sprite whose frame count is its number of ShowFrame tags.
swf::DefineSprite Sprite(std::uint16_t id, std::vector<swf::Tag> tags);

}  // namespace tovra::movie
