// The preview inside a display-settings dialog's preview box, which the driver plays:
// where the preview goes, and that it ends with its box. Wine draws no window of one
// process inside another's, so the geometry is read from outside instead of pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "driver.h"
#include "paths.h"
#include "saver_fixture.h"
#include "wine.h"

namespace tovra::e2e {
namespace {

constexpr Milliseconds kWatchTimeout{40000};
constexpr Milliseconds kAtOnce{10000};
constexpr Milliseconds kReadyTimeout{30000};
constexpr Milliseconds kToolTimeout{30000};
// The preview notices a box that went away without telling it on a half-second timer.
constexpr Milliseconds kEndsWithBox{5000};
constexpr Milliseconds kPoll{200};
constexpr int kBoxWidth = 152, kBoxHeight = 112;
// The label's stored place in the preview, in pixels at 15 twips to a pixel.
constexpr long kLabelLeft = 16, kLabelTop = 56, kLabelWidth = 113, kLabelHeight = 17;

// A "key=L,T,R,B" or "key=X,Y" field of a driver line.
Rect RectField(const std::string& line, const std::string& key) {
  Rect rect;
  const size_t at = line.find(" " + key + "=");
  if (at != std::string::npos) {
    std::sscanf(line.c_str() + at + key.size() + 2, "%ld,%ld,%ld,%ld", &rect.left, &rect.top,
                &rect.right, &rect.bottom);
  }
  return rect;
}

std::string RunDriver(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {DriverExe().string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const WineResult result = Wine::Get().Run(command, kToolTimeout);
  if (!result.ended) throw std::runtime_error("the driver did not end: " + result.Describe());
  return result.output;
}

struct ChildSeen {
  WindowSeen window;
  Rect client;
};

// The direct children of a window; nothing when the window is gone.
std::optional<std::vector<ChildSeen>> ChildrenOf(const std::string& parent) {
  const std::string output = RunDriver({"children", parent});
  if (output.find("absent") != std::string::npos) return std::nullopt;
  std::vector<ChildSeen> children;
  for (const std::string& line : Lines(output)) {
    if (line.rfind("child ", 0) != 0) continue;
    children.push_back({*ParseWindowLine(line), RectField(" " + line, "client")});
  }
  return children;
}

// The dialog's preview box, in a driver process of its own.
class PreviewBox {
 public:
  PreviewBox()
      : process_(Wine::Get().Start({DriverExe().string(), "preview-box",
                                    std::to_string(kBoxWidth), std::to_string(kBoxHeight)})) {
    if (!process_->WaitForOutput("ready ", kReadyTimeout)) {
      throw std::runtime_error("the preview box did not appear:\n" + process_->Output() +
                               process_->Errors());
    }
    for (const std::string& line : Lines(process_->Output())) {
      if (line.rfind("ready ", 0) != 0) continue;
      const size_t at = line.find("box=") + 4;
      handle_ = line.substr(at, line.find(' ', at) - at);
      inner_ = RectField(line, "inner");
      window_ = *ParseWindowLine(line);
    }
  }
  ~PreviewBox() { process_->End(); }

  const std::string& handle() const { return handle_; }  // decimal
  const WindowSeen& window() const { return window_; }
  // Where the box's inner area starts on the screen.
  long inner_left() const { return inner_.left; }
  long inner_top() const { return inner_.top; }

  // The dialog destroys its box and lives on.
  void Close() {
    RunDriver({"close-window", handle_});
    if (!process_->WaitForOutput("box destroyed", kReadyTimeout)) {
      throw std::runtime_error("the box was not destroyed:\n" + process_->Output());
    }
  }
  // The dialog's process dies, and Wine takes its windows away without a word.
  void EndProcess() { process_->End(); }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string handle_;
  Rect inner_;
  WindowSeen window_;
};

// The preview's window once it stands in the box.
std::optional<ChildSeen> WaitForPreviewIn(const PreviewBox& box, WatchedRun& preview) {
  const auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
  while (std::chrono::steady_clock::now() < deadline && preview.Running()) {
    if (auto children = ChildrenOf(box.handle())) {
      for (const ChildSeen& child : *children) {
        if (child.window.pid != box.window().pid && child.window.visible) return child;
      }
    }
    std::this_thread::sleep_for(kPoll);
  }
  return std::nullopt;
}

using PreviewUnderWine = SaverUnderWine;

TEST_F(PreviewUnderWine, StandsInTheBoxAtItsOuterSizeAndEndsWhenTheBoxIsDestroyed) {
  PreviewBox box;
  WatchedRun preview(scr_, "/P " + box.handle(), kWatchTimeout);
  const std::optional<ChildSeen> child = WaitForPreviewIn(box, preview);
  ASSERT_TRUE(child.has_value()) << "no preview in the box\n" << preview.Finish().transcript;

  // From the corner of the box's inner area, as large as the box's outer rectangle.
  EXPECT_EQ(child->window.rect, (Rect{box.inner_left(), box.inner_top(),
                                      box.inner_left() + kBoxWidth, box.inner_top() + kBoxHeight}));
  EXPECT_EQ(child->client, child->window.rect) << "the preview has no border";
  EXPECT_EQ(child->window.title, "");
  // The sponsor's address keeps its stored place in the preview, whatever the box's size.
  const auto labels = ChildrenOf(child->window.hwnd);
  ASSERT_TRUE(labels.has_value());
  ASSERT_EQ(labels->size(), 1u);
  const Rect& preview_rect = child->window.rect;
  EXPECT_EQ(labels->front().window.rect,
            (Rect{preview_rect.left + kLabelLeft, preview_rect.top + kLabelTop,
                  preview_rect.left + kLabelLeft + kLabelWidth,
                  preview_rect.top + kLabelTop + kLabelHeight}));
  EXPECT_EQ(labels->front().window.title, "tovra.fun.example");
  EXPECT_TRUE(preview.Running());

  box.Close();
  const auto closed = std::chrono::steady_clock::now();
  const Watched watched = preview.Finish();
  EXPECT_TRUE(watched.ended) << "the preview outlived its box\n" << watched.transcript;
  EXPECT_LT(std::chrono::steady_clock::now() - closed, kEndsWithBox);
  EXPECT_EQ(watched.exit_code, 0u);
  EXPECT_TRUE(watched.VisibleWindows().empty())
      << "the preview showed a top-level window\n" << watched.transcript;
}

TEST_F(PreviewUnderWine, EndsWhenTheDialogsProcessDies) {
  PreviewBox box;
  WatchedRun preview(scr_, "/P " + box.handle(), kWatchTimeout);
  ASSERT_TRUE(WaitForPreviewIn(box, preview).has_value())
      << "no preview in the box\n" << preview.Finish().transcript;

  box.EndProcess();
  const auto ended = std::chrono::steady_clock::now();
  const Watched watched = preview.Finish();
  EXPECT_TRUE(watched.ended) << "the preview outlived the dialog\n" << watched.transcript;
  EXPECT_LT(std::chrono::steady_clock::now() - ended, kEndsWithBox);
}

// With no box to live in (no arguments, "/P" alone, no number, a window that does not
// exist) the preview ends at once and shows nothing.
TEST_F(PreviewUnderWine, WithoutABoxEndsAtOnceWithNoWindow) {
  for (const char* arguments : {"", "/P", "/p ", "/P none", "/P 99999999999", "/P 0", "/P 1"}) {
    SCOPED_TRACE(std::string("arguments \"") + arguments + "\"");
    const Watched watched = RunWatched(scr_, arguments, kWatchTimeout);
    ASSERT_TRUE(watched.started) << watched.transcript;
    EXPECT_TRUE(watched.ended) << "still running at the timeout\n" << watched.transcript;
    EXPECT_EQ(watched.exit_code, 0u) << watched.transcript;
    EXPECT_LT(watched.milliseconds, kAtOnce.count()) << watched.transcript;
    EXPECT_TRUE(watched.VisibleWindows().empty()) << watched.transcript;
  }
}

}  // namespace
}  // namespace tovra::e2e
