// The stored layouts of the program's three windows: what the run time builds each
// window and its controls from when the window is loaded.
#pragma once

#include "forms/layout.h"

namespace tovra::assets {

// The title by which a second full-screen saver recognises a running one.
inline constexpr char16_t kMainFormTitle[] = u"Tovra";
// The sponsor's web address, as the movie shows it too, and its postal address.
inline constexpr char16_t kSponsorAddress[] = u"tovra.fun.example";
inline constexpr char16_t kSponsorPostalAddress[] =
    u"Tovra Screen Savers, 1 Imaginary Road, Nowhereton, Fictionland";

const forms::WindowLayout& MainFormLayout();
const forms::WindowLayout& PreviewLayout();
const forms::WindowLayout& ConfigurationLayout();

}  // namespace tovra::assets
