// The command-line text the program sees: what follows the program's name, from the
// first argument's first character on.
#pragma once

#include <string>
#include <string_view>

namespace tovra::forms {

// From the process's whole command line, as the system hands it over: the program's
// name (quoted when it holds blanks) and the blanks after it are dropped; the rest
// stays exactly as it was given, blanks inside and at the end included.
std::u16string CommandTextFrom(std::u16string_view process_command_line);

}  // namespace tovra::forms
