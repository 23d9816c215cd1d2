// tovra_e2e_driver: a Windows-side helper of the end-to-end tests (see commands.h).
#include <cwchar>

#include "commands.h"
#include "window_report.h"

// Hands each command only the arguments after its name, so a command's argv[0] is its first own
// argument: "hold-window T 5" gives HoldWindow argc 2 with argv {"T", "5"}.
int wmain(int argc, wchar_t** argv) {
  using namespace tovra::e2e;
  if (argc >= 2) {
    const wchar_t* command = argv[1];
    if (std::wcscmp(command, L"run-watch") == 0) return RunWatch(argc - 2, argv + 2);
    if (std::wcscmp(command, L"hold-window") == 0) return HoldWindow(argc - 2, argv + 2);
    if (std::wcscmp(command, L"window-info") == 0) return WindowInfo(argc - 2, argv + 2);
    if (std::wcscmp(command, L"preview-box") == 0) return PreviewBox(argc - 2, argv + 2);
    if (std::wcscmp(command, L"children") == 0) return Children(argc - 2, argv + 2);
    if (std::wcscmp(command, L"client-info") == 0) return ClientInfo(argc - 2, argv + 2);
    if (std::wcscmp(command, L"close-window") == 0) return PostClose(argc - 2, argv + 2);
  }
  // Reached with no command or an unknown one; exit code 2 is the same one each command returns
  // for its own usage errors.
  PrintLine("error usage: run-watch TIMEOUT_MS PROGRAM [ARGUMENTS] | hold-window TITLE SECONDS"
            " | window-info TITLE | preview-box WIDTH HEIGHT | children HWND"
            " | client-info TITLE | close-window HWND");
  return 2;
}
