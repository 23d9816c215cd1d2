// The About window of "/C" on the virtual display: its place, size and frame, and what
// closes it, with keys and clicks sent from outside Wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "display.h"
#include "driver.h"
#include "paths.h"
#include "saver_fixture.h"
#include "wine.h"

namespace tovra::e2e {
namespace {

constexpr char kTitle[] = "About Screen savers";
constexpr Milliseconds kRunTimeout{40000};
constexpr Milliseconds kShowTimeout{20000};
constexpr Milliseconds kToolTimeout{30000};
// Time for the window to take the focus before keys are sent.
constexpr Milliseconds kSettle{1000};
// Long enough for a window that would wrongly close to be gone.
constexpr Milliseconds kStillOpen{2000};

// The window's inner area at 96 dots per inch (15 twips to a pixel), and the middle of
// its OK button in that area.
constexpr long kInnerWidth = 378, kInnerHeight = 155;
constexpr int kButtonMiddleX = 144 + 97 / 2, kButtonMiddleY = 120 + 25 / 2;

// Window styles as Windows numbers them.
constexpr unsigned long kCaption = 0x00C00000, kSystemMenu = 0x00080000,
                        kSizingFrame = 0x00040000, kMinimiseBox = 0x00020000,
                        kMaximiseBox = 0x00010000;
constexpr unsigned long kExDialogFrame = 0x00000001, kExAppWindow = 0x00040000;

struct TopWindow {
  WindowSeen window;
  Rect client;  // in screen pixels
};

// The window's inner area as well as its outer one, from the driver's client-info.
std::optional<TopWindow> AboutWindow() {
  const WineResult result =
      Wine::Get().Run({DriverExe().string(), "client-info", kTitle}, kToolTimeout);
  if (!result.ended) throw std::runtime_error("client-info did not end: " + result.Describe());
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("top ", 0) != 0) continue;
    TopWindow found{*ParseWindowLine(line), {}};
    std::sscanf(line.c_str() + line.find("client=") + 7, "%ld,%ld,%ld,%ld", &found.client.left,
                &found.client.top, &found.client.right, &found.client.bottom);
    return found;
  }
  return std::nullopt;
}

using AboutUnderWine = SaverUnderWine;

TEST_F(AboutUnderWine, OpensCentredAtItsSizeAndEscapeLeavesItOpen) {
  WatchedRun about(scr_, "/C", kRunTimeout);
  ASSERT_TRUE(about.WaitUntilShown(kTitle, kShowTimeout)) << about.Finish().transcript;
  const std::optional<TopWindow> shown = AboutWindow();
  ASSERT_TRUE(shown.has_value());
  const Rect& inner = shown->client;
  EXPECT_EQ(inner.right - inner.left, kInnerWidth);
  EXPECT_EQ(inner.bottom - inner.top, kInnerHeight);
  // A fixed dialog frame with a close box only, and no task-bar button.
  const unsigned long style = shown->window.style, exstyle = shown->window.exstyle;
  EXPECT_EQ(style & kCaption, kCaption);
  EXPECT_NE(style & kSystemMenu, 0u);
  EXPECT_EQ(style & (kSizingFrame | kMinimiseBox | kMaximiseBox), 0u);
  EXPECT_NE(exstyle & kExDialogFrame, 0u);
  EXPECT_EQ(exstyle & kExAppWindow, 0u);

  std::this_thread::sleep_for(kSettle);
  PressKey("Escape");
  std::this_thread::sleep_for(kStillOpen);
  ASSERT_TRUE(about.Running()) << "Escape closed the window\n" << about.Finish().transcript;
  const std::optional<TopWindow> after_escape = AboutWindow();
  ASSERT_TRUE(after_escape.has_value());
  EXPECT_TRUE(after_escape->window.visible);

  // The close box closes it too, and with it the program.
  const WineResult closed =
      Wine::Get().Run({DriverExe().string(), "close-window", shown->window.hwnd}, kToolTimeout);
  EXPECT_TRUE(closed.ended) << closed.Describe();
  const Watched watched = about.Finish();
  EXPECT_TRUE(watched.ended) << "the close box did not end the program\n" << watched.transcript;

  const Rect& outer = shown->window.rect;
  const long width = outer.right - outer.left, height = outer.bottom - outer.top;
  EXPECT_NEAR(outer.left, (watched.screen_width - width) / 2, 1) << watched.transcript;
  EXPECT_NEAR(outer.top, (watched.screen_height - height) / 2, 1) << watched.transcript;
}

TEST_F(AboutUnderWine, OkButtonClosesItAndTheProgramEnds) {
  // Space and Enter press the focused button, Alt+O is its access key.
  for (const std::string way : {"space", "Return", "alt+o", "click"}) {
    SCOPED_TRACE(way);
    WatchedRun about(scr_, "/C", kRunTimeout);
    ASSERT_TRUE(about.WaitUntilShown(kTitle, kShowTimeout)) << about.Finish().transcript;
    const std::optional<TopWindow> shown = AboutWindow();
    ASSERT_TRUE(shown.has_value());
    std::this_thread::sleep_for(kSettle);
    if (way == "click") {
      MovePointer(shown->client.left + kButtonMiddleX, shown->client.top + kButtonMiddleY);
      Click();
    } else {
      PressKey(way);
    }
    const Watched watched = about.Finish();
    EXPECT_TRUE(watched.ended) << "the window stayed open\n" << watched.transcript;
    EXPECT_EQ(watched.exit_code, 0u) << watched.transcript;
  }
}

}  // namespace
}  // namespace tovra::e2e
