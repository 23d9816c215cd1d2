// The movie control's stored state as the window layout carries it: four bytes
// carried as they are, the stream's byte count, then the stream itself (magic,
// the embedded movie, a version word, the stored extent and 13 typed values).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "swf/format/types.h"

namespace tovra::swf {

constexpr std::uint32_t kStoredStateMagic = 0x55665566;  // "fUfU"
constexpr std::size_t kStoredValueCount = 13;

enum class StoredValueType : std::uint16_t {
  kText = 8,
  kOnOff = 11,
};

struct StoredValue {
  StoredValueType type = StoredValueType::kText;
  std::u16string text;  // kText
  bool on = false;      // kOnOff
  bool operator==(const StoredValue&) const = default;
};

struct StoredState {
  std::array<std::uint8_t, 4> carried{0x4C, 0x42, 0x09, 0x00};
  std::vector<std::uint8_t> movie;  // one complete SWF file
  std::uint32_t version = 0x200;
  std::uint32_t extent_width = 5080;  // HIMETRIC (0.01 mm)
  std::uint32_t extent_height = 5080;
  std::vector<StoredValue> values;  // kStoredValueCount of them, in stored order
  bool operator==(const StoredState&) const = default;
};

// Reads the 8 bytes ahead of the stream and the stream. Throws FormatError for a
// wrong magic, a byte count that does not fit, an unknown type code, a text without
// its terminator, or bytes missing or left over.
StoredState ReadStoredState(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteStoredState(const StoredState& state);

// The control's settings, found by their place among the typed values. A value
// that is missing or of the wrong type keeps the default given here.
struct PlayerSettings {
  std::u16string movie_path;               // value 1
  std::u16string source_path;              // value 2
  std::u16string window_mode = u"Window";  // value 3, e.g. "Transparent"
  bool playing = true;                     // value 4
  bool loop = true;                        // value 5
  std::u16string quality = u"High";        // value 6, e.g. "AutoHigh"
  std::u16string alignment;                // value 7, empty: centred
  bool full_menu = true;                   // value 8
  std::u16string base;                     // value 9
  std::u16string scale = u"ShowAll";       // value 10
  bool device_fonts = false;               // value 11
  bool embedded_movie = false;             // value 12
  std::u16string background_color;         // value 13, empty: the movie's own
};

PlayerSettings SettingsOf(const StoredState& state);

// The state this program stores: the given movie and paths with the settings it
// plays under (transparent, looping, not playing at start, "AutoHigh", centred,
// short menu, "ShowAll", embedded fonts, embedded movie, the movie's background).
StoredState MakeStoredState(std::vector<std::uint8_t> movie, std::u16string movie_path,
                            std::u16string base);

}  // namespace tovra::swf
