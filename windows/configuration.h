// The About window, shown for the settings request.
#pragma once

#include "forms/global_form.h"

namespace tovra::windows {

extern forms::GlobalForm Configuration;

namespace configuration {
void Command1Click();
}  // namespace configuration

}  // namespace tovra::windows
