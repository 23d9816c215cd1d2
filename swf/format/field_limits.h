// Limits of the file's fields, for checks on both the reading and the writing side.
#pragma once

#include <cstdint>
#include <limits>

namespace tovra::swf {

constexpr std::uint32_t kMaxU8 = std::numeric_limits<std::uint8_t>::max();
constexpr std::uint32_t kMaxU16 = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();

// No bit field is wider than this.
constexpr int kMaxFieldBits = 32;

// A width field of n bits gives widths up to 2^n - 1.
constexpr int MaxWidthFor(int width_field_bits) { return (1 << width_field_bits) - 1; }

}  // namespace tovra::swf
