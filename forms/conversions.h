// The run time's conversions between text and numbers.
//
// Where the classic run time raised an error (a number out of range, a text that is
// no number), these never fail: a program of ours must not show an error box, so an
// out-of-range number saturates to the nearest end of the range, and a text that is
// no number gives an empty result for the caller to judge.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovra::forms {

// The number at the start of a text: leading blanks (spaces, tabs, line breaks) are
// skipped, then the longest decimal number is read: an optional sign, digits with an
// optional fraction, an optional exponent. 0 when there is none; a number too large
// for a double gives an infinity of its sign.
double NumberFromText(std::u16string_view text);

// To the nearest integer, a half to the even neighbour; out of range saturates and
// a NaN gives 0.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

// A text that must be a number as a whole (blanks around it allowed), rounded as
// ToInt32. Empty when it is not a number or does not fit 32 bits.
std::optional<std::int32_t> TextToInt32(std::u16string_view text);

}  // namespace tovra::forms
