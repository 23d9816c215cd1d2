/*
 * Runs xdotool and ImageMagick's import on the host against Wine's X display, one blocking child
 * process per call, and turns import's raw output into the colour of one pixel.
 */
#include "display.h"

#include <stdexcept>
#include <vector>

#include "child_process.h"
#include "wine.h"

extern char** environ;

namespace tovra::e2e {
namespace {

constexpr Milliseconds kToolTimeout{20000};

std::string RunTool(const std::vector<std::string>& command) {
  // DISPLAY goes first and any DISPLAY inherited from the test is dropped, so the tools reach
  // Wine's display.
  std::vector<std::string> environment = {"DISPLAY=" + Wine::Get().display()};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind("DISPLAY=", 0) != 0) environment.push_back(*entry);
  }
  // Every call reuses one output file beside the prefix, which is truncated at each start.
  ChildProcess tool(command, environment, Wine::Get().prefix().parent_path() / "tool-output");
  // A timeout or a tool killed by a signal fails too, since exit_code() then stays -1.
  if (!tool.WaitFor(kToolTimeout) || tool.exit_code() != 0) {
    throw std::runtime_error(command[0] + " failed: " + tool.Errors());
  }
  return tool.Output();
}

}  // namespace

void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << "rgb(" << colour.red << "," << colour.green << "," << colour.blue << ")";
}

void MovePointer(int x, int y) {
  RunTool({"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void PressKey(const std::string& key) { RunTool({"/usr/bin/xdotool", "key", key}); }

void Click() { RunTool({"/usr/bin/xdotool", "click", "1"}); }

Rgb PixelAt(int x, int y) {
  const std::string bytes =
      RunTool({"/usr/bin/import", "-window", "root", "-crop",
               "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "rgb:-"});
  if (bytes.size() != 3) throw std::runtime_error("import gave no pixel");
  // The cast goes through unsigned char so that 0xFF reads as 255, not -1.
  const auto byte = [&](int i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
  return Rgb{byte(0), byte(1), byte(2)};
}

}  // namespace tovra::e2e
