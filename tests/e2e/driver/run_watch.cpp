#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

#include "commands.h"
#include "window_report.h"

namespace tovra::e2e {
namespace {

struct SeenWindow {
  std::string line;  // as last seen visible, or as first seen if it never was
  bool was_visible = false;
};

struct Watch {
  DWORD pid = 0;
  std::map<HWND, SeenWindow> windows;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
  auto* watch = reinterpret_cast<Watch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != watch->pid) return TRUE;
  bool visible = IsWindowVisible(hwnd) != FALSE;
  auto [it, is_new] = watch->windows.try_emplace(hwnd);
  if (is_new || (visible && !it->second.was_visible)) {
    it->second.line = WindowLine(hwnd);
    it->second.was_visible = it->second.was_visible || visible;
  }
  return TRUE;
}

long long MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
}

}  // namespace

int RunWatch(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) {
    PrintLine("error usage: run-watch TIMEOUT_MS PROGRAM [ARGUMENTS]");
    return 2;
  }
  const long long timeout_ms = std::wcstoll(argv[0], nullptr, 10);
  const std::wstring program = argv[1];
  std::wstring command_line = L"\"" + program + L"\"";
  if (argc == 3 && argv[2][0] != L'\0') command_line += L" " + std::wstring(argv[2]);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &process)) {
    PrintLine("error start failed, code " + std::to_string(GetLastError()) + ": " +
              Utf8(program));
    return 4;
  }
  PrintLine("started pid=" + std::to_string(process.dwProcessId));

  Watch watch;
  watch.pid = process.dwProcessId;
  bool timed_out = false;
  for (;;) {
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&watch));
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    if (MillisecondsSince(start) > timeout_ms) {
      timed_out = true;
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
      break;
    }
  }
  const long long elapsed = MillisecondsSince(start);
  for (const auto& [hwnd, seen] : watch.windows) PrintLine(seen.line);

  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (timed_out) {
    PrintLine("timeout ms=" + std::to_string(elapsed));
    return 3;
  }
  PrintLine("exited code=" + std::to_string(exit_code) + " ms=" + std::to_string(elapsed));
  return 0;
}

}  // namespace tovra::e2e
