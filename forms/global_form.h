// The one global instance of a window class: created on first reference, without
// loading; released by dropping the reference. A released window that is still loaded
// lives on until it is unloaded; the next reference then creates a fresh instance.
#pragma once

#include <memory>

#include "forms/form.h"

namespace tovra::forms {

class GlobalForm {
 public:
  // The class is fetched on first reference, so that globals in other files are
  // ready by then.
  explicit GlobalForm(const FormClass& (*form_class)()) : form_class_(form_class) {}

  Form& operator()();
  Form* operator->() { return &(*this)(); }
  void Release() { instance_.reset(); }
  bool Exists() const { return instance_ != nullptr; }

 private:
  const FormClass& (*form_class_)();
  std::shared_ptr<Form> instance_;
};

}  // namespace tovra::forms
