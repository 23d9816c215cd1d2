/*
 * Builds the character table and the frame lists once from a parsed movie. SplitFrames groups a
 * tag list into frames by keeping pointers to its tags. The constructor runs it for the main
 * timeline and for every sprite, and files each definition tag by id, decoding bitmaps on the
 * spot. Lookups then return pointers into the movie or into the dictionary's own bitmap and sprite
 * maps, or null.
 */
#include "swf/player/dictionary.h"

#include <type_traits>

#include "swf/player/bitmap_decode.h"

namespace tovra::player {

TimelineDefinition SplitFrames(const std::vector<swf::Tag>& tags) {
  TimelineDefinition timeline;
  Frame frame;
  // Set only by tags a frame keeps, so definitions after the last ShowFrame add no frame: [Place,
  // ShowFrame, Place] gives two frames, [Place, ShowFrame, DefineShape] one.
  bool frame_has_tags = false;
  for (const swf::Tag& tag : tags) {
    const auto& body = tag.body;
    if (std::holds_alternative<swf::ShowFrame>(body)) {
      timeline.frames.push_back(std::move(frame));
      frame = Frame{};
      frame_has_tags = false;
      continue;
    }
    if (std::holds_alternative<swf::PlaceObject>(body) ||
        std::holds_alternative<swf::RemoveObject>(body)) {
      frame.display_tags.push_back(&tag);
      frame_has_tags = true;
    } else if (const auto* actions = std::get_if<swf::DoAction>(&body)) {
      frame.actions.push_back(actions);
      frame_has_tags = true;
    } else if (const auto* label = std::get_if<swf::FrameLabel>(&body)) {
      // A later label in the same frame replaces an earlier one.
      frame.label = label->name;
      frame_has_tags = true;
    }
  }
  if (frame_has_tags || timeline.frames.empty()) timeline.frames.push_back(std::move(frame));
  return timeline;
}

Dictionary::Dictionary(const swf::Movie& movie) : main_timeline_(SplitFrames(movie.tags)) {
  // Only the first JPEGTables counts, and only for DefineBits tags after it; one that comes
  // earlier gets null and decodes its data alone.
  const swf::JpegTables* jpeg_tables = nullptr;
  for (const swf::Tag& tag : movie.tags) {
    std::visit(
        [&](const auto& t) {
          using T = std::decay_t<decltype(t)>;
          auto add = [&](std::uint16_t id, Character character) {
            // emplace leaves an existing id untouched, which keeps the first definition.
            characters_.emplace(id, character);
          };
          auto add_bitmap = [&](std::uint16_t id, auto decode) {
            // Checked before decoding so that a duplicate id costs no decode.
            if (characters_.contains(id)) return;
            Bitmap bitmap;
            try {
              bitmap = decode();
            } catch (const BitmapError& error) {
              warnings_.push_back("bitmap " + std::to_string(id) + " at offset " +
                                  std::to_string(tag.offset) + ": " + error.what());
              bitmap = Bitmap(1, 1);
            }
            // The pointer stays valid as bitmaps_ grows, since unordered_map does not move its
            // elements on rehash.
            add(id, &bitmaps_.emplace(id, std::move(bitmap)).first->second);
          };
          if constexpr (std::is_same_v<T, swf::DefineShape> || std::is_same_v<T, swf::DefineText>) {
            add(t.id, &t);
          } else if constexpr (std::is_same_v<T, swf::DefineFont>) {
            add(t.id, Font{&t.glyphs, nullptr});
          } else if constexpr (std::is_same_v<T, swf::DefineFont2>) {
            add(t.id, Font{&t.glyphs, t.layout ? &*t.layout : nullptr});
          } else if constexpr (std::is_same_v<T, swf::JpegTables>) {
            if (jpeg_tables == nullptr) jpeg_tables = &t;
          } else if constexpr (std::is_same_v<T, swf::DefineBits>) {
            add_bitmap(t.id, [&] { return DecodeDefineBits(t, jpeg_tables); });
          } else if constexpr (std::is_same_v<T, swf::DefineBitsJpeg2>) {
            add_bitmap(t.id, [&] { return DecodeJpeg2(t); });
          } else if constexpr (std::is_same_v<T, swf::DefineBitsJpeg3>) {
            add_bitmap(t.id, [&] { return DecodeJpeg3(t); });
          } else if constexpr (std::is_same_v<T, swf::DefineBitsLossless>) {
            add_bitmap(t.id, [&] { return DecodeLossless(t); });
          } else if constexpr (std::is_same_v<T, swf::DefineSprite>) {
            // Checked before SplitFrames, for the same reason as in add_bitmap.
            if (characters_.contains(t.id)) return;
            add(t.id, &sprites_.emplace(t.id, SplitFrames(t.tags)).first->second);
          }
        },
        tag.body);
  }
}

const Character* Dictionary::Find(std::uint16_t id) const {
  auto it = characters_.find(id);
  return it == characters_.end() ? nullptr : &it->second;
}

const Bitmap* Dictionary::FindBitmap(std::uint16_t id) const {
  const Character* c = Find(id);
  if (c == nullptr) return nullptr;
  // Null both when the id is free and when it names another kind of character.
  const Bitmap* const* bitmap = std::get_if<const Bitmap*>(c);
  return bitmap ? *bitmap : nullptr;
}

const TimelineDefinition* Dictionary::FindSprite(std::uint16_t id) const {
  const Character* c = Find(id);
  if (c == nullptr) return nullptr;
  const TimelineDefinition* const* sprite = std::get_if<const TimelineDefinition*>(c);
  return sprite ? *sprite : nullptr;
}

}  // namespace tovra::player
