/*
 * Shows one top-level window at a fixed place for a number of seconds and prints a "touched" line
 * for each close, system-command, text, show, position or destroy message that arrives once it is
 * ready. Messages from its own creation and showing are drained before the ready flag is set. Exit
 * code 0 means it was held for the full time, and 5 means it was destroyed first, which posts the
 * quit message the loop watches for.
 */
#include <cwchar>
#include <string>

#include "commands.h"
#include "window_report.h"

namespace tovra::e2e {
namespace {

// Where the held window sits, so that a test can tell whether anyone moved it.
constexpr int kLeft = 100, kTop = 100, kWidth = 320, kHeight = 240;

bool ready = false;  // messages during our own creation and showing are not "touches"

const char* TouchName(UINT message) {
  switch (message) {
    case WM_CLOSE: return "WM_CLOSE";
    case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
    case WM_SETTEXT: return "WM_SETTEXT";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    case WM_DESTROY: return "WM_DESTROY";
    default: return nullptr;
  }
}

LRESULT CALLBACK HeldProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (const char* name = TouchName(message); ready && name != nullptr) {
    PrintLine(std::string("touched message=") + name);
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int HoldWindow(int argc, wchar_t** argv) {
  if (argc != 2) {
    PrintLine("error usage: hold-window TITLE SECONDS");
    return 2;
  }
  // SECONDS is read as decimal, so "3" gives 3000 ms; text that is not a number gives 0, which
  // ends the hold at once.
  const DWORD hold_ms = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) * 1000;
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = HeldProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = L"TovraE2EHeldWindow";
  RegisterClassW(&window_class);
  HWND hwnd = CreateWindowExW(0, window_class.lpszClassName, argv[0], WS_OVERLAPPEDWINDOW,
                              kLeft, kTop, kWidth, kHeight, nullptr, nullptr,
                              window_class.hInstance, nullptr);
  if (hwnd == nullptr) {
    PrintLine("error CreateWindowEx failed, code " + std::to_string(GetLastError()));
    return 4;
  }
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  ready = true;
  PrintLine("ready " + WindowLine(hwnd));

  const DWORD start = GetTickCount();
  for (;;) {
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around.
    const DWORD spent = GetTickCount() - start;
    if (spent >= hold_ms) break;
    // Sleeps no longer than the time left, but wakes for any input so that messages are dispatched
    // as they come.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, hold_ms - spent, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PrintLine("ended window destroyed");
        return 5;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // Cleared before DestroyWindow so that the messages from its own destruction are not reported as
  // touches.
  ready = false;
  PrintLine("ended held");
  DestroyWindow(hwnd);
  return 0;
}

}  // namespace tovra::e2e
