/*
 * Creates the Form from its class on first use, then keeps returning that same instance.
 */
#include "forms/global_form.h"

namespace tovra::forms {

Form& GlobalForm::operator()() {
  if (!instance_) instance_ = std::make_shared<Form>(form_class_());
  return *instance_;
}

}  // namespace tovra::forms
