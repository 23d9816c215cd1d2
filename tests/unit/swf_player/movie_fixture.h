// Small movies built in memory for the player's tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "swf/format/types.h"
#include "swf/player/display_list.h"

namespace tovra::player::testing {

using Frames = std::vector<std::vector<swf::Tag>>;

inline swf::Tag TagOf(auto body) { return swf::Tag{body, 0}; }

inline swf::Matrix At(double x_pixels) {
  swf::Matrix m;
  m.tx = x_pixels * swf::kTwipsPerPixel;
  return m;
}

inline swf::Tag Shape(std::uint16_t id) {
  swf::DefineShape shape;
  shape.id = id;
  shape.bounds = {0, 200, 0, 200};
  return TagOf(shape);
}

inline swf::Tag Place(std::uint16_t depth, std::uint16_t id, swf::Matrix m = {}) {
  swf::PlaceObject place;
  place.depth = depth;
  place.character_id = id;
  place.matrix = m;
  return TagOf(place);
}

inline swf::Tag Move(std::uint16_t depth, swf::Matrix m) {
  swf::PlaceObject place;
  place.depth = depth;
  place.move = true;
  place.matrix = m;
  return TagOf(place);
}

inline swf::Tag Replace(std::uint16_t depth, std::uint16_t id) {
  swf::PlaceObject place;
  place.depth = depth;
  place.move = true;
  place.character_id = id;
  return TagOf(place);
}

inline swf::Tag Remove(std::uint16_t depth) { return TagOf(swf::RemoveObject{depth, {}}); }

inline swf::Action GotoFrame(std::uint16_t index) {
  return {swf::action::kGotoFrame,
          {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8)}};
}
inline swf::Action Simple(std::uint8_t code) { return {code, {}}; }

inline swf::Tag Actions(std::initializer_list<swf::Action> actions) {
  return TagOf(swf::DoAction{actions});
}

// Each frame's tags followed by a ShowFrame.
inline std::vector<swf::Tag> WithShowFrames(const Frames& frames) {
  std::vector<swf::Tag> tags;
  for (const auto& frame : frames) {
    tags.insert(tags.end(), frame.begin(), frame.end());
    tags.push_back(TagOf(swf::ShowFrame{}));
  }
  return tags;
}

inline swf::Tag Sprite(std::uint16_t id, const Frames& frames) {
  swf::DefineSprite sprite;
  sprite.id = id;
  sprite.frame_count = static_cast<std::uint16_t>(frames.size());
  sprite.tags = WithShowFrames(frames);
  return TagOf(sprite);
}

inline constexpr std::uint16_t kMarker = 1;  // the shape counter sprites move about

// A sprite whose frame k puts the marker shape at x = k pixels, so that what it
// shows can be read back from the display list; `extra` adds tags to chosen frames.
inline swf::Tag CounterSprite(std::uint16_t id, int frame_count,
                              std::vector<std::pair<int, swf::Tag>> extra = {}) {
  Frames frames(frame_count);
  frames[0].push_back(Place(1, kMarker, At(1)));
  for (int k = 2; k <= frame_count; ++k) frames[k - 1].push_back(Move(1, At(k)));
  for (auto& [frame, tag] : extra) frames[frame - 1].push_back(tag);
  return Sprite(id, frames);
}

// The frame a counter sprite instance shows, read from its marker.
inline int ShownFrame(const Timeline& sprite) {
  auto it = sprite.display_list.find(1);
  if (it == sprite.display_list.end()) return 0;
  return static_cast<int>(it->second.matrix.tx / swf::kTwipsPerPixel);
}

inline swf::Movie MovieOf(std::vector<swf::Tag> definitions, const Frames& frames) {
  swf::Movie movie;
  movie.frame_size = {0, 11000, 0, 8000};
  movie.frame_count = static_cast<std::uint16_t>(frames.size());
  movie.tags = std::move(definitions);
  auto shown = WithShowFrames(frames);
  movie.tags.insert(movie.tags.end(), shown.begin(), shown.end());
  return movie;
}

inline const Timeline& SpriteAt(const Timeline& parent, std::uint16_t depth) {
  return *parent.display_list.at(depth).timeline;
}

}  // namespace tovra::player::testing
