// The rig's virtual display seen and driven from outside Wine, as a user would:
// pointer and keys through xdotool, pixels through ImageMagick's import.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace tovra::e2e {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};
void PrintTo(const Rgb& colour, std::ostream* out);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Each throws std::runtime_error when the tool fails or does not answer in time.
void MovePointer(int x, int y);
void PressKey(const std::string& key);  // an X key name, e.g. "space"
void Click();                           // the left button, where the pointer is
Rgb PixelAt(int x, int y);             // of the whole screen

}  // namespace tovra::e2e
