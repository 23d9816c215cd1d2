// One line describing a top-level window, in the form the host side parses:
//   window hwnd=0x... pid=N visible=0|1 style=0x... exstyle=0x... rect=L,T,R,B title=TEXT
#pragma once

#include <windows.h>

#include <string>

namespace tovra::e2e {

std::string Utf8(const std::wstring& text);
std::string WindowLine(HWND hwnd);
void PrintLine(const std::string& line);  // flushed at once: the host reads while we run

}  // namespace tovra::e2e
