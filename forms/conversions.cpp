/*
 * Converts between text and numbers without ever failing. ScanNumber reads the longest decimal
 * number at the start of a text, copying its digits, fraction and exponent without the sign into a
 * narrow string for std::from_chars, and reports how many characters it used. NumberFromText skips
 * leading blanks and keeps only the value. TextToInt32 trims both ends and accepts the text only
 * when the scan used all of it. RoundSaturating rounds halves to even and clamps to the integer
 * type's range, backing ToInt16 and ToInt32.
 */
#include "forms/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tovra::forms {
namespace {

// Unlike the command-line parser's blanks, these include line breaks.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct ScannedNumber {
  std::size_t length = 0;  // characters taken from the text; 0 when no number
  double value = 0;
};

// Reads the longest decimal number at the very start of the text.
ScannedNumber ScanNumber(std::u16string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // The sign is applied to the value at the end; a sign with no digits after it, as in "-", reads
  // as no number.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::string digits;  // what from_chars reads: no sign
  int whole_digits = 0, fraction_digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++whole_digits) {
    digits.push_back(static_cast<char>(text[i]));
  }
  // A dot is taken only when digits stand on at least one side, so "5." and ".5" are numbers but a
  // lone "." is not.
  if (i < text.size() && text[i] == u'.') {
    std::size_t j = i + 1;
    std::string fraction;
    while (j < text.size() && IsDigit(text[j])) fraction.push_back(static_cast<char>(text[j++]));
    fraction_digits = static_cast<int>(fraction.size());
    if (whole_digits + fraction_digits > 0) {
      digits += "." + fraction;
      i = j;
    }
  }
  if (whole_digits + fraction_digits == 0) return {};
  long long exponent = 0;
  // An exponent marker with no digits after it, as in "12e" or "3e+", is left unread, so "12e"
  // scans as 12 with a length of 2.
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    std::size_t j = i + 1;
    std::string exponent_text = "e";
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
      exponent_text.push_back(static_cast<char>(text[j++]));
    }
    const std::size_t first_digit = j;
    while (j < text.size() && IsDigit(text[j])) exponent_text.push_back(static_cast<char>(text[j++]));
    if (j > first_digit) {
      digits += exponent_text;
      i = j;
      const std::string number(exponent_text.begin() + 1, exponent_text.end());
      // from_chars takes a minus but no plus; an exponent beyond its range only
      // needs its sign to decide between infinity and zero.
      const auto parsed = std::from_chars(number.data() + (number[0] == '+'),
                                          number.data() + number.size(), exponent);
      if (parsed.ec == std::errc::result_out_of_range) {
        // Clamped to int's range rather than long long's, so whole_digits + exponent below cannot
        // overflow.
        exponent = number[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
      }
    }
  }
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // "1e400" has 1 + 400 > 0 and becomes infinity; "1e-400" has 1 - 400 < 0 and becomes 0, as does
  // any mantissa made only of zeros.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: which one shows in the magnitude.
    const auto first_non_zero = digits.find_first_not_of("0.");
    const bool is_zero = first_non_zero == std::string::npos || digits[first_non_zero] == 'e';
    value = !is_zero && whole_digits + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return {i, negative ? -value : value};
}

template <typename Int>
Int RoundSaturating(double value) {
  if (std::isnan(value)) return 0;
  // For example, 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  // ToInt16(40000.0) gives 32767, and ToInt16(-32768.5) rounds to -32768, the minimum.
  if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(rounded);
}

}  // namespace

double NumberFromText(std::u16string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return ScanNumber(text.substr(start)).value;
}

std::int16_t ToInt16(double value) { return RoundSaturating<std::int16_t>(value); }
std::int32_t ToInt32(double value) { return RoundSaturating<std::int32_t>(value); }

std::optional<std::int32_t> TextToInt32(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  const ScannedNumber number = ScanNumber(text);
  // Rejects text with no number and text with more after the number: "12abc" scans only 2 of its 5
  // characters. "  7.5 " trims to "7.5", which is used whole and rounds to 8.
  if (number.length == 0 || number.length != text.size()) return std::nullopt;
  const double rounded = std::nearbyint(number.value);
  // An infinity from a huge text fails this test and gives empty, where ToInt32 would saturate.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace tovra::forms
