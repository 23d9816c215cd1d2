#include <string>

#include "commands.h"
#include "window_report.h"

namespace tovra::e2e {
namespace {

// The dialog's place, and the box's inside it. The box has a border, so that a test
// can tell its outer size from its inner one.
constexpr int kDialogLeft = 120, kDialogTop = 90, kDialogWidth = 400, kDialogHeight = 320;
constexpr int kBoxLeft = 60, kBoxTop = 40;
constexpr DWORD kLongestHoldMs = 120000;

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The box closes on WM_CLOSE (DefWindowProc destroys it), as the dialog's own box does
// when the dialog moves on; the dialog stays.
LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) PrintLine("box destroyed");
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

ATOM Register(const wchar_t* name, WNDPROC procedure, int brush) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(brush));
  window_class.lpszClassName = name;
  return RegisterClassW(&window_class);
}

}  // namespace

int PreviewBox(int argc, wchar_t** argv) {
  if (argc != 2) {
    PrintLine("error usage: preview-box WIDTH HEIGHT");
    return 2;
  }
  const int width = static_cast<int>(std::wcstol(argv[0], nullptr, 10));
  const int height = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
  Register(L"TovraE2EDialog", DialogProc, LTGRAY_BRUSH);
  Register(L"TovraE2EPreviewBox", BoxProc, BLACK_BRUSH);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND dialog = CreateWindowExW(0, L"TovraE2EDialog", L"Tovra e2e display settings",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, kDialogLeft, kDialogTop,
                                kDialogWidth, kDialogHeight, nullptr, nullptr, instance, nullptr);
  HWND box = dialog ? CreateWindowExW(0, L"TovraE2EPreviewBox", L"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                      kBoxLeft, kBoxTop, width, height, dialog, nullptr, instance,
                                      nullptr)
                    : nullptr;
  if (box == nullptr) {
    PrintLine("error CreateWindowEx failed, code " + std::to_string(GetLastError()));
    return 4;
  }
  ShowWindow(dialog, SW_SHOWNORMAL);
  UpdateWindow(dialog);
  POINT inner = {0, 0};
  ClientToScreen(box, &inner);
  // The handle as the display-settings dialog writes it on the command line: decimal.
  PrintLine("ready box=" + std::to_string(reinterpret_cast<ULONG_PTR>(box)) +
            " inner=" + std::to_string(inner.x) + "," + std::to_string(inner.y) + " " +
            WindowLine(box));

  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < kLongestHoldMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}

}  // namespace tovra::e2e
