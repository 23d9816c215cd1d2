// The preview window that lives inside the display-settings dialog's preview box.
#pragma once

#include "forms/global_form.h"

namespace tovra::windows {

extern forms::GlobalForm Preview;

namespace preview {
void Load();
}  // namespace preview

}  // namespace tovra::windows
