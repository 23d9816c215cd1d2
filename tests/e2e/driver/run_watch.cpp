#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

#include "commands.h"
#include "window_report.h"

namespace tovra::e2e {
namespace {

// After a window first shows, the program may still size it; this long after, what it
// looks like is what the test judges.
constexpr long long kSettleMs = 1000;

struct SeenWindow {
  std::string line;  // as last seen visible, or as first seen if it never was
  bool was_visible = false;
};

struct Watch {
  DWORD pid = 0;
  std::map<HWND, SeenWindow> windows;
  bool shown = false;  // some window of the process has been visible
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
  auto* watch = reinterpret_cast<Watch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != watch->pid) return TRUE;
  const bool visible = IsWindowVisible(hwnd) != FALSE;
  auto [it, is_new] = watch->windows.try_emplace(hwnd);
  if (is_new || visible) {
    const std::string line = WindowLine(hwnd);
    // A window that goes away while it is read gives a line of zeros, which must not
    // hide what was seen of it before: keep the line only if nothing changed meanwhile.
    DWORD pid_after = 0;
    GetWindowThreadProcessId(hwnd, &pid_after);
    if (pid_after == watch->pid && (IsWindowVisible(hwnd) != FALSE) == visible) {
      it->second.line = line;
      it->second.was_visible = it->second.was_visible || visible;
    }
  }
  watch->shown = watch->shown || visible;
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
  const bool stop_when_shown = argc > 0 && std::wcscmp(argv[0], L"--stop-when-shown") == 0;
  if (stop_when_shown) {
    --argc;
    ++argv;
  }
  if (argc != 2 && argc != 3) {
    PrintLine("error usage: run-watch [--stop-when-shown] TIMEOUT_MS PROGRAM [ARGUMENTS]");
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
  // The program ends with the driver even when the driver itself is ended from outside.
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
    PrintLine("error start failed, code " + std::to_string(GetLastError()) + ": " +
              Utf8(program));
    return 4;
  }
  AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  PrintLine("started pid=" + std::to_string(process.dwProcessId));
  PrintLine("screen width=" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) +
            " height=" + std::to_string(GetSystemMetrics(SM_CYSCREEN)));

  Watch watch;
  watch.pid = process.dwProcessId;
  bool timed_out = false, stopped_shown = false;
  long long first_shown_ms = -1;
  for (;;) {
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&watch));
    if (watch.shown && first_shown_ms < 0) first_shown_ms = MillisecondsSince(start);
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
    stopped_shown = stop_when_shown && first_shown_ms >= 0 &&
                    MillisecondsSince(start) > first_shown_ms + kSettleMs;
    timed_out = MillisecondsSince(start) > timeout_ms;
    if (stopped_shown || timed_out) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 5000);
      break;
    }
  }
  const long long elapsed = MillisecondsSince(start);
  for (const auto& [hwnd, seen] : watch.windows) {
    if (!seen.line.empty()) PrintLine(seen.line);
  }

  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(job);
  if (stopped_shown) {
    PrintLine("shown ms=" + std::to_string(first_shown_ms));
    return 0;
  }
  if (timed_out) {
    PrintLine("timeout ms=" + std::to_string(elapsed));
    return 3;
  }
  PrintLine("exited code=" + std::to_string(exit_code) + " ms=" + std::to_string(elapsed));
  return 0;
}

}  // namespace tovra::e2e
