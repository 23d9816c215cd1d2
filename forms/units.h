// Twips, the unit of window places and sizes: 1/1440 inch, so 15 twips to a pixel on
// a 96-dots-per-inch display. Places inside a window are single-precision numbers,
// because halves occur (a centred control can sit at 2992.5).
#pragma once

#include <cmath>

namespace tovra::forms {

using Twips = float;

constexpr float kTwipsPerInch = 1440.0f;

inline float TwipsPerPixelForDpi(int dots_per_inch) {
  return dots_per_inch > 0 ? kTwipsPerInch / static_cast<float>(dots_per_inch) : 15.0f;
}

inline int TwipsToPixels(double twips, float twips_per_pixel) {
  return static_cast<int>(std::lround(twips / twips_per_pixel));
}

inline Twips PixelsToTwips(double pixels, float twips_per_pixel) {
  return static_cast<Twips>(pixels * twips_per_pixel);
}

}  // namespace tovra::forms
