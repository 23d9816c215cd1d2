// The program keeps text as UTF-16 and hands the system ANSI text. On Windows the
// conversion uses the system's ANSI code page; on the host (tests and tools) it uses
// Windows-1252, the code page of Western systems.
#pragma once

#include <cstddef>
#include <string>

namespace tovra::system {

// Characters without a form in the code page become '?'.
std::string ToAnsi(const std::u16string& text);
std::u16string FromAnsi(const char* bytes, std::size_t count);

}  // namespace tovra::system
