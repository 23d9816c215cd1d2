// The run time on real Windows: starts the program, runs its start-up procedure, then
// the message loop for as long as any of its windows is loaded.
#pragma once

namespace tovra::forms {

int RunProgram(void (*main)());

}  // namespace tovra::forms
