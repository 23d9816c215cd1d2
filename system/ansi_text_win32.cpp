/*
 * Converts between UTF-16 and the system ANSI code page in two passes per direction: the first
 * call only asks how many units the result needs, the second writes into a buffer of exactly that
 * size. Empty input, or a size query that fails, gives an empty string.
 */
#include <windows.h>

#include "system/ansi_text.h"

namespace tovra::system {

std::string ToAnsi(const std::u16string& text) {
  if (text.empty()) return {};
  // wchar_t is 16 bits on Windows, so the UTF-16 units are passed as they are.
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, out.data(), needed, nullptr, nullptr);
  return out;
}

std::u16string FromAnsi(const char* bytes, std::size_t count) {
  if (count == 0) return {};
  const int length = static_cast<int>(count);
  const int needed = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
  if (needed <= 0) return {};
  std::u16string out(static_cast<std::size_t>(needed), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes, length, reinterpret_cast<wchar_t*>(out.data()), needed);
  return out;
}

}  // namespace tovra::system
