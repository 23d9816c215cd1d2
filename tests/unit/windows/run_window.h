// Shows one of the two windows as Main would, on a fresh in-memory run time and a
// scripted system that write to one log, and reports what came of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/in_memory_backend.h"
#include "forms/runtime.h"
#include "system/scripted_system.h"

namespace tovra::windows {

struct WindowRun {
  std::vector<std::string> log;
  std::size_t loaded_afterwards = 0;  // windows still loaded: the program lives on
};

// `act` runs with the run time and the system in place; `script` prepares them first.
inline WindowRun RunWindow(
    const std::function<void(forms::InMemoryBackend&, system::ScriptedSystem&)>& script,
    const std::function<void()>& act) {
  WindowRun run;
  forms::InMemoryBackend backend;
  system::ScriptedSystem system;
  backend.log = &run.log;
  system.shared_log = &run.log;
  script(backend, system);
  forms::ScopedBackend use_backend(backend);
  system::ScopedApi use_system(system);
  act();
  run.loaded_afterwards = forms::LoadedFormCount();
  return run;
}

}  // namespace tovra::windows
