// The settings the movie control takes from its stored state.
#pragma once

#include <optional>

#include "swf/format/stored_state.h"
#include "swf/format/types.h"

namespace tovra::player {

enum class ScaleMode { kShowAll, kNoBorder, kExactFit, kNoScale };
enum class WindowMode { kWindow, kOpaque, kTransparent };
enum class Quality { kLow, kAutoLow, kAutoHigh, kMedium, kHigh, kBest };
enum class HorizontalAlign { kCentre, kLeft, kRight };
enum class VerticalAlign { kCentre, kTop, kBottom };

// Defaults are what a plain SWF file is played with: the stored state's values.
struct Settings {
  bool play = true;   // the main timeline plays from the start
  bool loop = true;   // the main timeline starts over after its last frame
  ScaleMode scale = ScaleMode::kShowAll;
  WindowMode window_mode = WindowMode::kTransparent;
  Quality quality = Quality::kAutoHigh;
  bool device_fonts = false;
  std::optional<swf::Rgba> background;  // replaces the movie's own when set
  HorizontalAlign align_x = HorizontalAlign::kCentre;
  VerticalAlign align_y = VerticalAlign::kCentre;
};

// The stored texts are matched without regard to case, as the control does; an
// unknown text keeps the default. A background that is not "RRGGBB" or "#RRGGBB"
// in hexadecimal is ignored, leaving the movie's own.
Settings SettingsFromStored(const swf::PlayerSettings& stored);

}  // namespace tovra::player
