#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>

#include "run_window.h"
#include "windows/preview.h"

namespace tovra::windows {
namespace {

using ::testing::ElementsAreArray;

// The in-memory run time's first window handle.
constexpr char kPreviewHwnd[] = "4096";
constexpr system::WindowHandle kBox = 1234;
// The box's window rectangle, 152 x 112 pixels, not at the screen's corner.
constexpr system::WindowRect kBoxRect{300, 200, 452, 312};

WindowRun ShowPreview(const std::u16string& command, float twips_per_pixel,
                      system::WindowRect box_rect = kBoxRect) {
  WindowRun run = RunWindow(
      [&](forms::InMemoryBackend& backend, system::ScriptedSystem& system) {
        backend.command_line = command;
        backend.screen.twips_per_pixel_x = twips_per_pixel;
        backend.screen.twips_per_pixel_y = twips_per_pixel;
        system.window_rects[kBox] = box_rect;
        system.window_rects[234] = box_rect;
      },
      [] { Preview->Show(); });
  Preview.Release();
  return run;
}

TEST(PreviewLoad, TakesTheBoxSizeAndBecomesItsChild) {
  const struct {
    std::u16string command;
    float twips_per_pixel;
    std::string box;  // the handle read from the command line
    std::string place;
  } cases[] = {
      {u"/p 1234", 15, "1234", "place Preview 0 0 2280 1680"},
      {u"/P 1234", 12, "1234", "place Preview 0 0 1824 1344"},
      // The separator may be anything, and only one character is dropped with it.
      {u"/P:1234", 15, "1234", "place Preview 0 0 2280 1680"},
      {u"/P  1234", 15, "1234", "place Preview 0 0 2280 1680"},
      {u"/P1234", 15, "234", "place Preview 0 0 2280 1680"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(forms::Narrow(c.command));
    const WindowRun run = ShowPreview(c.command, c.twips_per_pixel);
    const std::string expected[] = {
        "create Preview",
        "GetWindowRect(" + c.box + ")",
        c.place,  // Label1 keeps its stored place: no line for it
        "SetParent(" + std::string(kPreviewHwnd) + ", " + c.box + ")",
        "show Preview",
    };
    EXPECT_THAT(run.log, ElementsAreArray(expected));
    EXPECT_EQ(run.loaded_afterwards, 1u);
  }
}

// A box that is already gone leaves the rectangle at zero; the preview still goes
// through every step, then leaves, so that no invisible window keeps the program alive.
TEST(PreviewLoad, GoneBoxGetsTheStepsThenThePreviewLeaves) {
  for (const std::u16string command : {u"/P 999", u"/P 0", u"/P -1"}) {
    SCOPED_TRACE(forms::Narrow(command));
    const std::string box = forms::Narrow(command.substr(3));
    const WindowRun run = ShowPreview(command, 15);
    const std::string expected[] = {
        "create Preview",
        "GetWindowRect(" + box + ")",
        "place Preview 0 0 0 0",
        "SetParent(" + std::string(kPreviewHwnd) + ", " + box + ")",
        "destroy Preview",
    };
    EXPECT_THAT(run.log, ElementsAreArray(expected));
    EXPECT_EQ(run.loaded_afterwards, 0u);
  }
}

// Started without a box's handle (an empty command line counts as "/P"): nothing to
// live in, so the preview is never shown and the program ends quietly.
TEST(PreviewLoad, NoHandleEndsWithNoWindow) {
  for (const std::u16string command :
       {u"", u"/P", u"/P ", u"/p x", u"/P 12ab", u"/P 2147483648", u"/P -2147483649",
        u"/P 1e99", u"/P \t"}) {
    SCOPED_TRACE(forms::Narrow(command));
    const WindowRun run = ShowPreview(command, 15);
    EXPECT_THAT(run.log, ElementsAreArray({"create Preview", "destroy Preview"}));
    EXPECT_EQ(run.loaded_afterwards, 0u);
  }
}

TEST(PreviewLoad, ExtremeRectangleDoesNotOverflow) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const WindowRun run = ShowPreview(u"/P 1234", 15, {kMin, 0, kMax, 1});
  const double width = 4294967295.0 * 15;
  EXPECT_THAT(run.log, ::testing::Contains("place Preview 0 0 " +
                                           forms::FloatText(static_cast<float>(width)) + " 15"));
}

}  // namespace
}  // namespace tovra::windows
