/*
 * Bit fields go out one bit at a time, most significant first, and each new byte starts as zero.
 * Byte fields align, then append little-endian bytes. A value too wide for its field throws
 * FormatError at the current size.
 */
#include "swf/format/bit_writer.h"

#include <bit>

#include "swf/format/field_limits.h"
#include "swf/format/types.h"

namespace tovra::swf {

int UnsignedBits(std::uint32_t value) { return std::bit_width(value); }

int SignedBits(std::int32_t value) {
  if (value == 0) return 0;
  // The magnitude of a negative value v needs as many bits as ~v = -v - 1.
  std::uint32_t magnitude =
      value < 0 ? ~static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // The +1 is the sign bit: -1 gives ~v = 0, so 1 bit; 4 needs 3 bits plus sign, so 4.
  return std::bit_width(magnitude) + 1;
}

void BitWriter::Fail(const std::string& what) const { throw FormatError(what, Size()); }

void BitWriter::WriteUB(std::uint32_t value, int bits) {
  if (bits < 0 || bits > kMaxFieldBits || UnsignedBits(value) > bits)
    Fail("value does not fit its bit field");
  for (int i = bits - 1; i >= 0; --i) {
    // After 8 bits bit_ wraps to 0, so the next bit starts a fresh zero byte.
    if (bit_ == 0) bytes_.push_back(0);
    if ((value >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> bit_);
    bit_ = (bit_ + 1) % 8;
  }
}

void BitWriter::WriteSB(std::int32_t value, int bits) {
  if (bits < 0 || bits > kMaxFieldBits || SignedBits(value) > bits)
    Fail("value does not fit its bit field");
  std::uint32_t raw = static_cast<std::uint32_t>(value);
  // Masking keeps only the field's low bits: -1 in 3 bits becomes 0b111, which WriteUB's width
  // check accepts.
  if (bits < kMaxFieldBits) raw &= (1u << bits) - 1;
  WriteUB(raw, bits);
}

void BitWriter::WriteU8(std::uint8_t value) {
  Align();
  bytes_.push_back(value);
}

void BitWriter::WriteU16(std::uint16_t value) {
  WriteU8(static_cast<std::uint8_t>(value));
  WriteU8(static_cast<std::uint8_t>(value >> 8));
}

void BitWriter::WriteU32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) WriteU8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BitWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  Align();
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BitWriter::WriteString(const std::string& text) {
  Align();
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

}  // namespace tovra::swf
