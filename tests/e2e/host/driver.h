// The host side of tests/e2e/driver: runs its commands under Wine and reads their lines.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"

namespace tovra::e2e {

struct Rect {
  long left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};
void PrintTo(const Rect& rect, std::ostream* out);

struct WindowSeen {
  std::string hwnd;
  unsigned long pid = 0;
  bool visible = false;
  unsigned long style = 0;
  unsigned long exstyle = 0;
  Rect rect;
  std::string title;
};

// Parses a "window ..." line of the driver; nullopt for any other line.
std::optional<WindowSeen> ParseWindowLine(std::string_view line);

struct Watched {
  bool started = false;
  bool ended = false;      // ended by itself before the timeout
  bool timed_out = false;  // still running at the timeout, ended by the driver
  bool shown = false;      // RunUntilShown: showed a window, and was ended a second later
  long screen_width = 0, screen_height = 0;  // in pixels
  unsigned long exit_code = 0;
  long long milliseconds = 0;  // from start to end (or to showing), measured inside Windows
  std::vector<WindowSeen> windows;  // every top-level window it owned while it ran
  std::string transcript;           // everything the driver printed, for failure messages

  std::vector<WindowSeen> VisibleWindows() const;
};

// Starts `program` with the command line `"program" arguments` and watches it until it
// ends or `timeout` passes.
Watched RunWatched(const std::filesystem::path& program, const std::string& arguments,
                   Milliseconds timeout, const std::string& dll_overrides = "");
// The same, but ends the program a second after it first shows a window.
Watched RunUntilShown(const std::filesystem::path& program, const std::string& arguments,
                      Milliseconds timeout);

// RunWatched in the background, for a test that acts on the program while it runs.
class WatchedRun {
 public:
  WatchedRun(const std::filesystem::path& program, const std::string& arguments,
             Milliseconds timeout);
  ~WatchedRun();  // ends the driver, and with it the program
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;

  // True once a visible top-level window with this title exists.
  bool WaitUntilShown(const std::string& title, Milliseconds timeout);
  bool Running();
  // Waits for the program's end (or the watch timeout) and reports.
  Watched Finish();

 private:
  Milliseconds timeout_;
  std::unique_ptr<ChildProcess> process_;
};

// The top-level window with this title, if any.
std::optional<WindowSeen> FindWindowTitled(const std::string& title);

// A top-level window of another process, kept open while this object lives.
class HeldWindow {
 public:
  explicit HeldWindow(const std::string& title);  // throws when it cannot be shown
  ~HeldWindow();
  const WindowSeen& window() const { return window_; }
  bool Alive() { return process_->Running(); }
  // Messages that reached the window from outside since it was shown.
  std::vector<std::string> Touches() const;

 private:
  std::unique_ptr<ChildProcess> process_;
  WindowSeen window_;
};

// The lines of a program's output, without their carriage returns.
std::vector<std::string> Lines(const std::string& text);

}  // namespace tovra::e2e
