/*
 * Makes the tags a sprite's timeline is built from and wraps them into a sprite. Place and Move
 * both yield a PlaceObject at a depth, Move differing by its move flag, so it changes what already
 * stands there; Remove clears a depth and each ShowFrame ends one frame.
 */
#include "tools/movie_builder/timeline.h"

#include <algorithm>

namespace tovra::movie {

swf::Tag Place(std::uint16_t depth, std::uint16_t character, const swf::Matrix& matrix,
               std::optional<swf::ColorTransform> color) {
  swf::PlaceObject place;
  place.depth = depth;
  place.character_id = character;
  place.matrix = matrix;
  place.color_transform = color;
  return {place};
}

swf::Tag Move(std::uint16_t depth, std::optional<swf::Matrix> matrix,
              std::optional<swf::ColorTransform> color) {
  swf::PlaceObject move;
  move.depth = depth;
  move.move = true;
  move.matrix = matrix;
  move.color_transform = color;
  return {move};
}

swf::Tag Remove(std::uint16_t depth) { return {swf::RemoveObject{depth, std::nullopt}}; }

swf::Tag ShowFrame() { return {swf::ShowFrame{}}; }

swf::DefineSprite Sprite(std::uint16_t id, std::vector<swf::Tag> tags) {
  // Counted here, so the sprite's frame count always matches its ShowFrame tags.
  const auto frames = std::count_if(tags.begin(), tags.end(), [](const swf::Tag& t) {
    return std::holds_alternative<swf::ShowFrame>(t.body);
  });
  return {id, static_cast<std::uint16_t>(frames), std::move(tags)};
}

}  // namespace tovra::movie
