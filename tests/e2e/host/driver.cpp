/*
 * Runs the driver program's subcommands under Wine and reads back its plain-text lines, each a
 * keyword followed by blank-separated key=value fields. RunWatched and RunUntilShown run a watch
 * to its end and parse it at once. WatchedRun and HeldWindow start the driver in the background,
 * read its growing output file while it runs and end it in their destructors. ParseWindowLine and
 * Field do the parsing for all of these, so any change to the driver's output format has to be
 * matched there.
 */
#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "paths.h"
#include "wine.h"

namespace tovra::e2e {
namespace {

// Wine's first start of a program in a prefix can take seconds on a busy machine; the
// driver's own watch timeout is what the tests choose, this covers the driver around it.
constexpr Milliseconds kDriverSlack{30000};
constexpr Milliseconds kHoldReadyTimeout{30000};
// HeldWindow's driver keeps its window for 120 seconds unless the destructor ends it sooner.
constexpr int kHoldSeconds = 120;

// Finds " key=" and returns the text up to the next blank, or to the end of the line for title,
// which may contain blanks. For " pid=7 title=About Screen savers", pid gives "7" and title gives
// "About Screen savers". A missing key gives an empty string, which the numeric parsers read as 0,
// and the leading blank keeps "style" from matching inside "exstyle".
std::string Field(std::string_view line, std::string_view key) {
  std::string pattern(1, ' ');  // (appended, not concatenated: GCC 12 misreads the latter)
  pattern.append(key).push_back('=');
  const size_t at = line.find(pattern);
  if (at == std::string_view::npos) return {};
  const size_t begin = at + pattern.size();
  const size_t end = key == "title" ? line.size() : line.find(' ', begin);
  // With no blank after the value, npos takes the rest of the line.
  return std::string(line.substr(begin, end == std::string_view::npos ? end : end - begin));
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

std::optional<WindowSeen> ParseWindowLine(std::string_view line) {
  // The search runs anywhere in the line, so lines that start with another word, such as the "top
  // " and "ready " lines read elsewhere, parse too.
  const size_t at = line.find("window hwnd=");
  if (at == std::string_view::npos) return std::nullopt;
  line.remove_prefix(at);
  // Every field, the first one too, follows a blank.
  const std::string_view spaced = line.substr(std::string_view("window").size());
  WindowSeen window;
  window.hwnd = Field(spaced, "hwnd");
  window.pid = std::strtoul(Field(spaced, "pid").c_str(), nullptr, 10);
  window.visible = Field(spaced, "visible") == "1";
  // style and exstyle are hexadecimal and pid is decimal; a missing rect leaves all four sides at
  // 0.
  window.style = std::strtoul(Field(spaced, "style").c_str(), nullptr, 16);
  window.exstyle = std::strtoul(Field(spaced, "exstyle").c_str(), nullptr, 16);
  std::sscanf(Field(spaced, "rect").c_str(), "%ld,%ld,%ld,%ld", &window.rect.left,
              &window.rect.top, &window.rect.right, &window.rect.bottom);
  window.title = Field(spaced, "title");
  return window;
}

std::vector<WindowSeen> Watched::VisibleWindows() const {
  std::vector<WindowSeen> visible;
  for (const WindowSeen& window : windows) {
    if (window.visible) visible.push_back(window);
  }
  return visible;
}

namespace {

// The driver's arguments are run-watch, any options, the timeout in milliseconds, the program's
// Windows path, and the whole argument string as a single element.
std::vector<std::string> RunWatchCommand(const std::vector<std::string>& options,
                                         const std::filesystem::path& program,
                                         const std::string& arguments, Milliseconds timeout) {
  std::vector<std::string> command = {DriverExe().string(), "run-watch"};
  command.insert(command.end(), options.begin(), options.end());
  command.insert(command.end(), {std::to_string(timeout.count()), WindowsPath(program), arguments});
  return command;
}

// Every line is tried against every kind; the ms fields of the exited, shown and timeout lines all
// land in milliseconds, so the last of them in the output wins.
Watched ParseWatched(const std::string& output, const std::string& transcript) {
  Watched watched;
  watched.transcript = transcript;
  for (const std::string& line : Lines(output)) {
    if (StartsWith(line, "started ")) watched.started = true;
    if (auto window = ParseWindowLine(line)) watched.windows.push_back(*window);
    if (StartsWith(line, "exited ")) {
      watched.ended = true;
      watched.exit_code = std::strtoul(Field(line, "code").c_str(), nullptr, 10);
      watched.milliseconds = std::strtoll(Field(line, "ms").c_str(), nullptr, 10);
    }
    if (StartsWith(line, "screen ")) {
      watched.screen_width = std::strtol(Field(line, "width").c_str(), nullptr, 10);
      watched.screen_height = std::strtol(Field(line, "height").c_str(), nullptr, 10);
    }
    if (StartsWith(line, "shown ")) {
      watched.shown = true;
      watched.milliseconds = std::strtoll(Field(line, "ms").c_str(), nullptr, 10);
    }
    if (StartsWith(line, "timeout ")) {
      watched.timed_out = true;
      watched.milliseconds = std::strtoll(Field(line, "ms").c_str(), nullptr, 10);
    }
  }
  return watched;
}

Watched Watch(const std::vector<std::string>& options, const std::filesystem::path& program,
              const std::string& arguments, Milliseconds timeout,
              const std::string& dll_overrides) {
  // The host waits kDriverSlack past the driver's own timeout, so the driver can report a timeout
  // before the host gives up on it.
  const WineResult result = Wine::Get().Run(RunWatchCommand(options, program, arguments, timeout),
                                            timeout + kDriverSlack, dll_overrides);
  return ParseWatched(result.output, result.Describe());
}

}  // namespace

Watched RunWatched(const std::filesystem::path& program, const std::string& arguments,
                   Milliseconds timeout, const std::string& dll_overrides) {
  return Watch({}, program, arguments, timeout, dll_overrides);
}

Watched RunUntilShown(const std::filesystem::path& program, const std::string& arguments,
                      Milliseconds timeout) {
  return Watch({"--stop-when-shown"}, program, arguments, timeout, "");
}

// Starts the driver and returns at once; process_ holds it until Finish or the destructor.
WatchedRun::WatchedRun(const std::filesystem::path& program, const std::string& arguments,
                       Milliseconds timeout)
    : timeout_(timeout),
      process_(Wine::Get().Start(RunWatchCommand({}, program, arguments, timeout))) {}

WatchedRun::~WatchedRun() { process_->End(); }

bool WatchedRun::WaitUntilShown(const std::string& title, Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Queries window-info back to back with no sleep, each query being a Wine run of its own, and
  // stops early once the driver has ended.
  while (std::chrono::steady_clock::now() < deadline && process_->Running()) {
    const std::optional<WindowSeen> window = FindWindowTitled(title);
    if (window && window->visible) return true;
  }
  return false;
}

// The output is checked for "exited " as well, because the driver process outlives the program it
// watches.
bool WatchedRun::Running() {
  // The driver ends a second or so after the program it watches.
  return process_->Running() && process_->Output().find("exited ") == std::string::npos;
}

Watched WatchedRun::Finish() {
  // The End after the wait kills a driver that overran the slack; the transcript puts stdout
  // before stderr.
  process_->WaitFor(timeout_ + kDriverSlack);
  process_->End();
  return ParseWatched(process_->Output(), process_->Output() + process_->Errors());
}

std::optional<WindowSeen> FindWindowTitled(const std::string& title) {
  const WineResult result =
      Wine::Get().Run({DriverExe().string(), "window-info", title}, kDriverSlack);
  if (!result.ended) throw std::runtime_error("window-info did not end: " + result.Describe());
  // When several windows share the title, only the first window line counts.
  for (const std::string& line : Lines(result.output)) {
    if (auto window = ParseWindowLine(line)) return window;
  }
  return std::nullopt;
}

HeldWindow::HeldWindow(const std::string& title)
    : process_(Wine::Get().Start(
          {DriverExe().string(), "hold-window", title, std::to_string(kHoldSeconds)})) {
  // Blocks until the driver prints its "ready " line, which carries the window; a driver that ends
  // without printing it fails at once instead of waiting out the timeout.
  if (!process_->WaitForOutput("ready ", kHoldReadyTimeout)) {
    throw std::runtime_error("the held window \"" + title + "\" did not appear:\n" +
                             process_->Output() + process_->Errors());
  }
  for (const std::string& line : Lines(process_->Output())) {
    // If there are several "ready " lines, window_ takes the last one.
    if (StartsWith(line, "ready ")) window_ = *ParseWindowLine(line);
  }
}

HeldWindow::~HeldWindow() { process_->End(); }

std::vector<std::string> HeldWindow::Touches() const {
  std::vector<std::string> touches;
  // Re-reads the whole output on each call, so the result lists every "touched " line since the
  // start.
  for (const std::string& line : Lines(process_->Output())) {
    if (StartsWith(line, "touched ")) touches.push_back(line);
  }
  return touches;
}

}  // namespace tovra::e2e
