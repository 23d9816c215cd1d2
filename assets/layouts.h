// The stored layouts of the program's three windows: what the run time builds each
// window and its controls from when the window is loaded.
#pragma once

#include "forms/layout.h"

namespace tovra::assets {

// The title by which a second full-screen saver recognises a running one.
inline constexpr char16_t kMainFormTitle[] = u"Tovra";
inline constexpr char16_t kSponsorAddress[] = u"www.tovra.example";

const forms::WindowLayout& MainFormLayout();
const forms::WindowLayout& PreviewLayout();
const forms::WindowLayout& ConfigurationLayout();

}  // namespace tovra::assets
