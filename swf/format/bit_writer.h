// Writes SWF data: little-endian byte fields and most-significant-bit-first bit
// fields; byte fields and Align() pad a partly written byte with zero bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovra::swf {

// Smallest widths that hold a value (0 for the value 0).
int UnsignedBits(std::uint32_t value);
int SignedBits(std::int32_t value);

class BitWriter {
 public:
  // Values must fit the width; a value that does not throws FormatError.
  void WriteUB(std::uint32_t value, int bits);
  void WriteSB(std::int32_t value, int bits);
  void Align() { bit_ = 0; }

  void WriteU8(std::uint8_t value);
  void WriteU16(std::uint16_t value);
  void WriteU32(std::uint32_t value);
  void WriteS16(std::int16_t value) { WriteU16(static_cast<std::uint16_t>(value)); }
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteString(const std::string& text);  // with its terminating zero

  // Bytes written so far, a partly written byte included.
  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::vector<std::uint8_t> bytes_;
  int bit_ = 0;  // bits of bytes_.back() in use; 0 means start a new byte
};

}  // namespace tovra::swf
