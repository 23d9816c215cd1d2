/*
 * Bit fields are gathered from the current bit position a byte-sized chunk at a time. Byte fields
 * align first and check the remaining length. Every shortfall throws FormatError at the current
 * file offset. Sub hands out a reader whose base keeps those offsets absolute.
 */
#include "swf/format/bit_reader.h"

#include <algorithm>

#include "swf/format/field_limits.h"

namespace tovra::swf {

void BitReader::Fail(const std::string& what) const { throw FormatError(what, Offset()); }

void BitReader::Need(std::size_t bytes) {
  if (bytes > Remaining()) Fail("unexpected end of data");
}

std::uint32_t BitReader::ReadUB(int bits) {
  if (bits < 0 || bits > kMaxFieldBits) Fail("bit field wider than 32 bits");
  // The whole width is checked before anything moves, so a failed read leaves the position
  // unchanged.
  std::size_t total = pos_ * 8 + bit_ + bits;
  if (total > data_.size() * 8) Fail("unexpected end of data");
  std::uint64_t value = 0;
  while (bits > 0) {
    int take = std::min(bits, 8 - bit_);
    unsigned byte = data_[pos_];
    // Takes the next `take` bits below the used ones: with bit_ 3 and take 5, the byte's low five
    // bits.
    unsigned chunk = (byte >> (8 - bit_ - take)) & ((1u << take) - 1);
    value = (value << take) | chunk;
    bits -= take;
    bit_ += take;
    if (bit_ == 8) {
      bit_ = 0;
      ++pos_;
    }
  }
  return static_cast<std::uint32_t>(value);
}

std::int32_t BitReader::ReadSB(int bits) {
  std::uint32_t raw = ReadUB(bits);
  // At 0 bits there is no sign bit, and at 32 the cast already reads the value as two's
  // complement.
  if (bits == 0 || bits == kMaxFieldBits) return static_cast<std::int32_t>(raw);
  std::uint32_t sign = 1u << (bits - 1);
  // Flip-and-subtract sign extension: 3 bits of 0b111 give (7 ^ 4) - 4 = -1.
  return static_cast<std::int32_t>((raw ^ sign) - sign);
}

std::uint8_t BitReader::ReadU8() {
  Align();
  Need(1);
  return data_[pos_++];
}

std::uint16_t BitReader::ReadU16() {
  Align();
  Need(2);
  std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
  pos_ += 2;
  return v;
}

std::uint32_t BitReader::ReadU32() {
  Align();
  Need(4);
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + i];
  pos_ += 4;
  return v;
}

std::span<const std::uint8_t> BitReader::ReadBytes(std::size_t count) {
  Align();
  Need(count);
  auto bytes = data_.subspan(pos_, count);
  pos_ += count;
  return bytes;
}

std::string BitReader::ReadString() {
  Align();
  auto rest = data_.subspan(pos_);
  auto zero = std::find(rest.begin(), rest.end(), std::uint8_t{0});
  if (zero == rest.end()) Fail("string without terminator");
  std::string text(rest.begin(), zero);
  pos_ += text.size() + 1;
  return text;
}

BitReader BitReader::Sub(std::size_t count) {
  Align();
  std::size_t start = Offset();
  return BitReader(ReadBytes(count), start);
}

}  // namespace tovra::swf
