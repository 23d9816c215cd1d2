// The run time's services that belong to no single window.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"

namespace tovra::forms {

Backend& CurrentBackend();

// Puts a backend in place for as long as this object lives.
class ScopedBackend {
 public:
  explicit ScopedBackend(Backend& backend);
  ~ScopedBackend();
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  Backend* previous_;
};

ScreenMetrics Screen();
bool PreviousInstance();
std::u16string Command();
void DoEvents();
// Stops the program at once: no further event runs.
[[noreturn]] void End();

// The program lives while a window is loaded.
std::size_t LoadedFormCount();
std::vector<std::shared_ptr<Form>> LoadedForms();

// A loaded window stays alive while loaded, even when its global instance is released.
void KeepLoaded(std::shared_ptr<Form> form);
void ForgetLoaded(const Form& form);

}  // namespace tovra::forms
