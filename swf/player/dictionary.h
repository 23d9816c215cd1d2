// The movie's characters by id, built once at load from the definition tags.
// Entries point into the loaded swf::Movie, which outlives the dictionary.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "swf/format/types.h"
#include "swf/player/bitmap.h"

namespace tovra::player {

// One frame of a timeline: its display-list tags in file order (PlaceObject,
// PlaceObject2, RemoveObject, RemoveObject2) and its DoAction tags.
struct Frame {
  std::vector<const swf::Tag*> display_tags;
  std::vector<const swf::DoAction*> actions;
  std::string label;
};

// The frames of the main timeline or of one DefineSprite, shared by all
// instances. Never empty: a timeline has at least one frame.
struct TimelineDefinition {
  std::vector<Frame> frames;
  int frame_count() const { return static_cast<int>(frames.size()); }
};

// Glyph outlines on the 1024-unit EM square, indexed as text records index them;
// from DefineFont or DefineFont2.
struct Font {
  const std::vector<swf::Shape>* glyphs = nullptr;
  const swf::FontLayout* layout = nullptr;  // DefineFont2 with layout only
};

using Character = std::variant<const swf::DefineShape*, const swf::DefineText*, Font,
                               const Bitmap*, const TimelineDefinition*>;

class Dictionary {
 public:
  // Reads every definition tag of `movie` (top level only: sprites hold none),
  // decoding bitmaps. `movie` must outlive the dictionary and stay where it is.
  // A bitmap that cannot be decoded becomes one transparent pixel (the rest of
  // the movie still plays) and leaves a line in warnings(). A second definition
  // of an id is ignored: the first one stands.
  explicit Dictionary(const swf::Movie& movie);
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // nullptr when no character has this id.
  const Character* Find(std::uint16_t id) const;
  const Bitmap* FindBitmap(std::uint16_t id) const;
  const TimelineDefinition* FindSprite(std::uint16_t id) const;

  const TimelineDefinition& main_timeline() const { return main_timeline_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::unordered_map<std::uint16_t, Character> characters_;
  std::unordered_map<std::uint16_t, Bitmap> bitmaps_;
  std::unordered_map<std::uint16_t, TimelineDefinition> sprites_;
  TimelineDefinition main_timeline_;
  std::vector<std::string> warnings_;
};

// Splits a tag list (top level or a sprite's) into frames at each ShowFrame.
// Tags after the last ShowFrame make one more frame; an empty list one empty frame.
TimelineDefinition SplitFrames(const std::vector<swf::Tag>& tags);

}  // namespace tovra::player
