/*
 * Reports a window's client area in screen pixels beside its WindowLine, lists the direct children
 * of a window, and posts WM_CLOSE to a window given by its handle.
 */
#include <cstdio>
#include <cwchar>
#include <string>

#include "commands.h"
#include "window_report.h"

namespace tovra::e2e {
namespace {

HWND HandleFrom(const wchar_t* text) {
  // Base 0 accepts both the decimal handle that preview-box prints and the 0x form that WindowLine
  // prints; a text with a leading 0 is read as octal.
  return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::wcstoull(text, nullptr, 0)));
}

// "client=L,T,R,B" in screen pixels: the inner area, which WindowLine does not give.
std::string ClientField(HWND hwnd) {
  RECT inner = {};
  GetClientRect(hwnd, &inner);
  POINT origin = {0, 0};
  // The client rectangle starts at 0,0, so its right and bottom are its width and height: origin
  // 180,150 with a 200 by 100 area gives client=180,150,380,250.
  ClientToScreen(hwnd, &origin);
  char text[96];
  std::snprintf(text, sizeof text, "client=%ld,%ld,%ld,%ld", origin.x, origin.y,
                origin.x + inner.right, origin.y + inner.bottom);
  return text;
}

}  // namespace

int Children(int argc, wchar_t** argv) {
  if (argc != 1) {
    PrintLine("error usage: children HWND");
    return 2;
  }
  HWND parent = HandleFrom(argv[0]);
  if (!IsWindow(parent)) {
    PrintLine("absent");
    return 1;
  }
  // Walks only the direct children, in z-order; "done" marks the end of the list even when there
  // are none.
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    PrintLine("child " + ClientField(child) + " " + WindowLine(child));
  }
  PrintLine("done");
  return 0;
}

int ClientInfo(int argc, wchar_t** argv) {
  if (argc != 1) {
    PrintLine("error usage: client-info TITLE");
    return 2;
  }
  HWND hwnd = FindWindowW(nullptr, argv[0]);
  if (hwnd == nullptr) {
    PrintLine("absent");
    return 1;
  }
  PrintLine("top " + ClientField(hwnd) + " " + WindowLine(hwnd));
  return 0;
}

int PostClose(int argc, wchar_t** argv) {
  if (argc != 1) {
    PrintLine("error usage: close-window HWND");
    return 2;
  }
  // Posting does not wait, so "posted" only means that the message was queued.
  const bool posted = PostMessageW(HandleFrom(argv[0]), WM_CLOSE, 0, 0);
  PrintLine(posted ? "posted" : "failed");
  return posted ? 0 : 1;
}

}  // namespace tovra::e2e
