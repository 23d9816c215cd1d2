// How the code-page program prints a text, and how the host tests spell what they
// expect of it: every code unit outside printable ASCII (and the backslash) as
// \uXXXX, so that blanks, terminators and raw bytes stay visible.
#pragma once

#include <cstdio>
#include <string>

namespace tovra::e2e {

inline std::string Escaped(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7f && unit != u'\\') {
      out += static_cast<char>(unit);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(unit));
      out += code;
    }
  }
  return out;
}

}  // namespace tovra::e2e
