// The stored layout of a window: what the run time builds a window and its controls
// from when the window is loaded. Plain data; places and sizes are in twips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/units.h"

namespace tovra::forms {

struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
};

enum class Border { kNone, kFixedDialog };
enum class WindowState { kNormal, kMaximised };
enum class StartPosition { kCentreScreen, kSystemDefault };
// The unit of a window's inner coordinates: control places and mouse positions.
enum class ScaleUnit { kTwips, kPixels };
enum class ControlKind { kLabel, kButton, kHosted };
enum class Alignment { kLeft, kCentre };

struct Font {
  std::u16string face;
  float points = 8.0f;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  std::uint8_t charset = 0;  // 0: Western (ANSI)
};

struct ControlLayout {
  ControlKind kind = ControlKind::kLabel;
  std::u16string name;
  std::u16string caption;              // labels and buttons; "&" marks the access key
  std::u16string class_name;           // hosted controls: the control's class
  std::optional<Colour> text_colour;   // empty: the system's
  bool transparent = false;            // labels: the window shows around the letters
  Alignment alignment = Alignment::kLeft;
  std::optional<Font> font;            // empty: the default font
  Twips left = 0, top = 0, width = 0, height = 0;
};

struct WindowLayout {
  std::u16string name;    // the window class: MainForm, Preview, Configuration
  std::u16string title;
  Colour back_colour;
  Colour fore_colour{255, 255, 255};
  Colour fill_colour{255, 255, 255};
  Border border = Border::kFixedDialog;
  bool control_box = true;
  bool min_button = false;
  bool max_button = false;
  bool show_in_taskbar = false;
  StartPosition start_position = StartPosition::kCentreScreen;
  WindowState window_state = WindowState::kNormal;
  ScaleUnit scale_unit = ScaleUnit::kTwips;
  bool key_preview = false;    // keys of controls go to the window first
  bool auto_redraw = false;    // the window repaints itself from a kept copy
  // The inner (client) area; the window's outer size follows from its border.
  Twips inner_left = 0, inner_top = 0, inner_width = 0, inner_height = 0;
  std::vector<ControlLayout> controls;  // in tab order
};

}  // namespace tovra::forms
