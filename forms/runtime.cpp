#include "forms/runtime.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "forms/form.h"

namespace tovra::forms {
namespace {

Backend* current = nullptr;
std::vector<std::shared_ptr<Form>> loaded;

}  // namespace

Backend& CurrentBackend() {
  if (!current) std::abort();  // a program runs only under RunProgram or a test's backend
  return *current;
}

ScopedBackend::ScopedBackend(Backend& backend) : previous_(current) { current = &backend; }
ScopedBackend::~ScopedBackend() {
  current = previous_;
  loaded.clear();
}

ScreenMetrics Screen() { return CurrentBackend().Screen(); }
bool PreviousInstance() { return CurrentBackend().PreviousInstance(); }
std::u16string Command() { return CurrentBackend().CommandLine(); }
void DoEvents() { CurrentBackend().ProcessPendingEvents(); }

void End() {
  CurrentBackend().EndProgram();
  std::abort();  // a backend that returned from EndProgram is broken
}

std::size_t LoadedFormCount() { return loaded.size(); }
std::vector<std::shared_ptr<Form>> LoadedForms() { return loaded; }

void KeepLoaded(std::shared_ptr<Form> form) {
  if (std::find(loaded.begin(), loaded.end(), form) == loaded.end()) {
    loaded.push_back(std::move(form));
  }
}

void ForgetLoaded(const Form& form) {
  // The caller holds a reference of its own for the rest of its work on the window.
  std::erase_if(loaded, [&](const std::shared_ptr<Form>& held) { return held.get() == &form; });
}

}  // namespace tovra::forms
