#include "forms/command_line.h"

namespace tovra::forms {
namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
}  // namespace

std::u16string CommandTextFrom(std::u16string_view line) {
  std::size_t i = 0;
  // The system's rule for the program's name: a quoted name runs to the next quote,
  // an unquoted one to the first blank; quotes in mid-name do not count.
  if (i < line.size() && line[i] == u'"') {
    const std::size_t close = line.find(u'"', 1);
    i = close == std::u16string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  return std::u16string(line.substr(i));
}

}  // namespace tovra::forms
