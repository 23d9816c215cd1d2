/*
 * Checks the numeric conversions. NumberFromText reads a leading decimal number and ignores what
 * follows it. ToInt16 and ToInt32 round halves to even and clamp to their range. TextToInt32
 * accepts a text only when the whole of it is a number. Each table row is checked on its own, and
 * a failure prints the row's text or value.
 */
#include "forms/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tovra::forms {
namespace {

// Only blanks may be skipped, so ":1234" gives 0. Reading stops at the first character that cannot
// extend the number: "1e" gives 1 because the exponent has no digits, and "1.2.3" gives 1.2 at the
// second point.
TEST(NumberFromText, ReadsTheLongestDecimalNumberAfterBlanks) {
  const struct {
    std::u16string text;
    double number;
  } cases[] = {
      {u"", 0},           {u"abc", 0},         {u"1", 1},          {u"  1234", 1234},
      {u"\t 7x", 7},      {u":1234", 0},       {u"0.5", 0.5},      {u".5", 0.5},
      {u"-1", -1},        {u"+2.5", 2.5},      {u"1.", 1},         {u"12 34", 12},
      {u"1e3", 1000},     {u"1e", 1},          {u"2E-1z", 0.2},    {u"-", 0},
      {u".", 0},          {u"1.2.3", 1.2},     {u"001", 1},        {u"  -0.6 ", -0.6},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NumberFromText(c.text), c.number) << std::string(c.text.begin(), c.text.end());
  }
}

// Exponents past a double's range, even ones no integer type can hold, overflow to infinity with
// the sign kept or underflow to zero rather than failing.
TEST(NumberFromText, NumbersBeyondADoubleBecomeInfiniteOrZero) {
  EXPECT_EQ(NumberFromText(u"1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumberFromText(u"-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumberFromText(u"1e-999"), 0.0);
  EXPECT_EQ(NumberFromText(u"1e99999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumberFromText(u"1e-99999999999999999999"), 0.0);
}

// Each row gives the 16-bit and 32-bit results side by side. For example, 32767.5 rounds up to the
// even 32768, which fits an int32 but is clamped to 32767 as an int16. NaN gives 0 in both.
TEST(ToInteger, RoundsHalvesToEvenAndSaturates) {
  const struct {
    double value;
    std::int16_t int16;
    std::int32_t int32;
  } cases[] = {
      {0.5, 0, 0},
      {1.5, 2, 2},
      {2.5, 2, 2},
      {-0.5, 0, 0},
      {-1.5, -2, -2},
      {0.6, 1, 1},
      {612.5, 612, 612},
      {613.5, 614, 614},
      {32767.4, 32767, 32767},
      {32767.5, 32767, 32768},
      {-32768.5, -32768, -32768},
      {99999, 32767, 99999},
      {-99999, -32768, -99999},
      {2147483647.5, 32767, 2147483647},
      {-3e9, -32768, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<double>::infinity(), 32767, std::numeric_limits<std::int32_t>::max()},
      {std::nan(""), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToInt16(c.value), c.int16) << c.value;
    EXPECT_EQ(ToInt32(c.value), c.int32) << c.value;
  }
}

// Blanks on either side are allowed and "2.5" gives 2. Unlike ToInt32, "2147483648" is refused
// outright rather than clamped, while "-2147483648" still fits.
TEST(TextToInt32, TakesOnlyTextsThatAreNumbersAsAWhole) {
  const struct {
    std::u16string text;
    std::optional<std::int32_t> number;
  } cases[] = {
      {u"1234", 1234},       {u" 1234", 1234},      {u"1234 ", 1234}, {u"-7", -7},
      {u"2.5", 2},           {u"", std::nullopt},   {u" ", std::nullopt},
      {u"12a", std::nullopt}, {u"abc", std::nullopt}, {u"2147483647", 2147483647},
      {u"2147483648", std::nullopt}, {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToInt32(c.text), c.number) << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
}  // namespace tovra::forms
