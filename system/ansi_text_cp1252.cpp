#include <array>

#include "system/ansi_text.h"

namespace tovra::system {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five codes it leaves
// unassigned map to the control characters of the same number, as Windows does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr unsigned char kFirstHigh = 0x80;
constexpr unsigned char kAfterHigh = 0xA0;

char ToCp1252(char16_t c) {
  if (c < kFirstHigh || (c >= kAfterHigh && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(kFirstHigh + i);
  }
  return '?';
}

}  // namespace

std::string ToAnsi(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(ToCp1252(c));
  return out;
}

std::u16string FromAnsi(const char* bytes, std::size_t count) {
  std::u16string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    out.push_back(b >= kFirstHigh && b < kAfterHigh ? kHighControls[b - kFirstHigh]
                                                    : static_cast<char16_t>(b));
  }
  return out;
}

}  // namespace tovra::system
