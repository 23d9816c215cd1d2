/*
 * Builds the one-line window reports and writes lines to stdout. WindowLine reads the title,
 * owning process, visibility, styles and screen rectangle, and turns the title into UTF-8 through
 * Utf8.
 */
#include "window_report.h"

#include <cstdio>

namespace tovra::e2e {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  // The first call only measures the UTF-8 byte count and the second fills a buffer of exactly
  // that size, so no terminator is added.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                 nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                      size, nullptr, nullptr);
  return out;
}

std::string WindowLine(HWND hwnd) {
  // Titles longer than 511 characters are cut short, and the zeroed buffer leaves the title empty
  // if the read fails.
  wchar_t title[512] = {};
  GetWindowTextW(hwnd, title, 512);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  char head[256];
  std::snprintf(head, sizeof head,
                "window hwnd=0x%llx pid=%lu visible=%d style=0x%08lx exstyle=0x%08lx "
                "rect=%ld,%ld,%ld,%ld title=",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hwnd)), pid,
                IsWindowVisible(hwnd) ? 1 : 0,
                static_cast<unsigned long>(GetWindowLongPtrW(hwnd, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)), rect.left,
                rect.top, rect.right, rect.bottom);
  return head + Utf8(title);
}

void PrintLine(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace tovra::e2e
