#include "windows/preview.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assets/layouts.h"
#include "forms/conversions.h"
#include "forms/runtime.h"
#include "system/system_api.h"

namespace tovra::windows {
namespace {

const forms::FormClass& PreviewClass() {
  static const forms::FormClass form_class = [] {
    forms::FormClass definition;
    definition.layout = &assets::PreviewLayout();
    definition.events.Load = preview::Load;
    return definition;
  }();
  return form_class;
}

// The display-settings dialog starts us as "/P" and one separator, then the box's handle.
constexpr std::size_t kSwitchAndSeparator = 3;

// The box's handle as the command line gives it: whatever stands behind the switch and
// its separator, read as a whole. Nothing when there is no such number.
std::optional<std::int32_t> BoxHandleFrom(std::u16string_view command) {
  if (command.size() < kSwitchAndSeparator) return std::nullopt;
  return forms::TextToInt32(command.substr(kSwitchAndSeparator));
}

// A window rectangle's width or height on the screen, in twips. The difference is
// taken wide, so that no rectangle the system reports can overflow it.
forms::Twips ExtentInTwips(std::int32_t low, std::int32_t high, float twips_per_pixel) {
  const auto pixels = static_cast<double>(std::int64_t{high} - std::int64_t{low});
  return static_cast<forms::Twips>(pixels * static_cast<double>(twips_per_pixel));
}

}  // namespace

forms::GlobalForm Preview{&PreviewClass};

namespace preview {

void Load() {
  system::WindowRect box;
  const std::optional<std::int32_t> handle = BoxHandleFrom(forms::Command());
  if (!handle) {
    // Started without a box to live in (with no arguments, for one): a grey window of
    // our own on the desktop would only be a stray, so the preview goes and the
    // program ends with no window loaded.
    Preview->Unload();
    return;
  }
  const std::int32_t PreviewParentWindow = *handle;
  const system::WindowHandle box_window = system::HandleFromCommandLine(PreviewParentWindow);
  const bool box_exists = system::Api().GetWindowRect(box_window, &box) != 0;
  if (!box_exists) box = {};

  const forms::ScreenMetrics screen = forms::Screen();
  const forms::Twips width = ExtentInTwips(box.left, box.right, screen.twips_per_pixel_x);
  const forms::Twips height = ExtentInTwips(box.top, box.bottom, screen.twips_per_pixel_y);
  // Placed at 0, 0 before it becomes the box's child, so that it covers the box from
  // the corner of the box's inner area.
  Preview->Move(0, 0, width, height);
  system::Api().SetParent(Preview->Hwnd(), box_window);

  // A box that was already gone never shows the preview, and nothing would ever close
  // it: the program would live on with an invisible window.
  if (!box_exists) Preview->Unload();
}

}  // namespace preview
}  // namespace tovra::windows
