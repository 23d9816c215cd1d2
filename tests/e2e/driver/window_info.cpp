/*
 * Prints the WindowLine of a top-level window whose title is TITLE, or "absent" with exit code 1.
 */
#include "commands.h"
#include "window_report.h"

namespace tovra::e2e {

int WindowInfo(int argc, wchar_t** argv) {
  if (argc != 1) {
    PrintLine("error usage: window-info TITLE");
    return 2;
  }
  HWND hwnd = FindWindowW(nullptr, argv[0]);
  if (hwnd == nullptr) {
    PrintLine("absent");
    return 1;
  }
  PrintLine(WindowLine(hwnd));
  return 0;
}

}  // namespace tovra::e2e
