/*
 * Builds the program's three window layouts, each by filling a WindowLayout and its ControlLayouts
 * field by field in a private maker function. Each public accessor keeps its layout in a
 * function-local static, so the first call builds it (once, even with several threads, as the
 * language guarantees) and every later call returns a reference to that same object. The main
 * window is borderless and maximised with one hosted control, the preview measures in pixels with
 * one label, and the configuration window is a fixed dialog with a label and a button.
 */
#include "assets/layouts.h"

namespace tovra::assets {

using forms::Alignment;
using forms::Border;
using forms::Colour;
using forms::ControlKind;
using forms::ControlLayout;
using forms::Font;
using forms::ScaleUnit;
using forms::StartPosition;
using forms::WindowLayout;
using forms::WindowState;

namespace {

// Colours shared by the layouts below, each given as three components from 0 to 255.
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kDarkGrey{64, 64, 64};
constexpr Colour kGreen{0, 192, 0};
constexpr Colour kLightPink{255, 192, 192};

WindowLayout MakeMainForm() {
  WindowLayout layout;
  layout.name = u"MainForm";
  // Taken from the shared constant rather than a literal, so this title and the text the header
  // pairs with it cannot drift apart.
  layout.title = kMainFormTitle;
  layout.back_colour = kBlack;
  layout.fore_colour = kWhite;
  layout.fill_colour = kWhite;
  layout.border = Border::kNone;
  layout.control_box = false;
  layout.show_in_taskbar = false;
  layout.start_position = StartPosition::kCentreScreen;
  layout.window_state = WindowState::kMaximised;
  layout.scale_unit = ScaleUnit::kTwips;
  layout.key_preview = false;
  // Form::Load copies these four values into the window's place and size in twips; at 15 twips per
  // pixel, 10335 x 7800 twips is 689 x 520 pixels.
  layout.inner_left = 3660;
  layout.inner_top = 2115;
  layout.inner_width = 10335;
  layout.inner_height = 7800;
  ControlLayout swflash;
  swflash.kind = ControlKind::kHosted;
  swflash.name = u"swflash";
  swflash.class_name = u"ShockwaveFlashObjectsCtl.ShockwaveFlash";
  // At 15 twips per pixel the hosted control is 8175 / 15 = 545 by 5535 / 15 = 369 pixels, the box
  // size the player benchmark draws at.
  swflash.left = 120;
  swflash.top = 120;
  swflash.width = 8175;
  swflash.height = 5535;
  layout.controls = {swflash};
  return layout;
}

WindowLayout MakePreview() {
  WindowLayout layout;
  layout.name = u"Preview";
  layout.title = u"";
  layout.back_colour = kDarkGrey;
  layout.border = Border::kNone;
  layout.control_box = false;
  layout.show_in_taskbar = false;
  layout.start_position = StartPosition::kSystemDefault;
  layout.window_state = WindowState::kNormal;
  // Control places in this layout are still stored in twips but read and set in pixels:
  // Control::Left() of this label gives 240 / 15 = 16 at 15 twips per pixel.
  layout.scale_unit = ScaleUnit::kPixels;
  layout.auto_redraw = true;
  layout.inner_left = 0;
  layout.inner_top = 0;
  layout.inner_width = 2175;
  layout.inner_height = 1725;
  ControlLayout label;
  label.kind = ControlKind::kLabel;
  label.name = u"Label1";
  label.caption = kSponsorAddress;
  label.text_colour = kGreen;
  label.transparent = true;
  label.alignment = Alignment::kLeft;
  label.left = 240;
  label.top = 840;
  label.width = 1695;
  label.height = 255;
  layout.controls = {label};
  return layout;
}

WindowLayout MakeConfiguration() {
  WindowLayout layout;
  layout.name = u"Configuration";
  layout.title = u"About Screen savers";
  layout.back_colour = kDarkGrey;
  layout.border = Border::kFixedDialog;
  layout.control_box = true;
  layout.min_button = false;
  layout.max_button = false;
  layout.show_in_taskbar = false;
  layout.start_position = StartPosition::kCentreScreen;
  layout.window_state = WindowState::kNormal;
  layout.scale_unit = ScaleUnit::kTwips;
  layout.inner_width = 5670;
  layout.inner_height = 2325;
  ControlLayout label;
  label.kind = ControlKind::kLabel;
  label.name = u"Label1";
  label.caption = kSponsorPostalAddress;
  label.text_colour = kLightPink;
  label.transparent = true;
  label.alignment = Alignment::kCentre;
  label.font = Font{u"MS Sans Serif", 13.5f, 700, false, false, false, 0};
  label.left = 1200;
  label.top = 120;
  label.width = 3615;
  label.height = 1095;
  ControlLayout button;
  button.kind = ControlKind::kButton;
  // Form::RaiseClick looks up the Click handler by this name, so the name must match the key used
  // in the window class's events.
  button.name = u"Command1";
  // The ampersand makes O the button's access key, as the platform's captions do.
  button.caption = u"&Ok";
  button.left = 2160;
  button.top = 1800;
  button.width = 1455;
  button.height = 375;
  // Form::Load creates one Control per entry in this order, so the label comes first in
  // Form::controls().
  layout.controls = {label, button};
  return layout;
}

}  // namespace

// Returns a reference to the same object on every call, so callers may hold it for the rest of the
// program.
const WindowLayout& MainFormLayout() {
  static const WindowLayout layout = MakeMainForm();
  return layout;
}

const WindowLayout& PreviewLayout() {
  static const WindowLayout layout = MakePreview();
  return layout;
}

const WindowLayout& ConfigurationLayout() {
  static const WindowLayout layout = MakeConfiguration();
  return layout;
}

}  // namespace tovra::assets
