// Reads SWF data: little-endian byte fields and most-significant-bit-first bit
// fields, over one bounded stretch of the file (usually one tag's body). Every
// read past the end of that stretch throws FormatError at the absolute offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "swf/format/types.h"

namespace tovra::swf {

class BitReader {
 public:
  // `base` is the file offset of data[0], used in error messages.
  BitReader(std::span<const std::uint8_t> data, std::size_t base) : data_(data), base_(base) {}

  // Bit fields of 0..32 bits. A width of 0 reads nothing and gives 0.
  std::uint32_t ReadUB(int bits);
  std::int32_t ReadSB(int bits);

  // Drops the unused low bits of a partly read byte.
  void Align() {
    if (bit_ != 0) {
      bit_ = 0;
      ++pos_;
    }
  }

  // Byte-aligned fields; each aligns first.
  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::int16_t ReadS16() { return static_cast<std::int16_t>(ReadU16()); }
  std::span<const std::uint8_t> ReadBytes(std::size_t count);
  std::string ReadString();  // up to and without the terminating zero

  // A reader over the next `count` bytes; this one moves past them.
  BitReader Sub(std::size_t count);

  // Bytes left from the next byte boundary on.
  std::size_t Remaining() const { return data_.size() - AlignedPos(); }
  bool AtEnd() const { return Remaining() == 0; }
  // File offset of the next byte to read.
  std::size_t Offset() const { return base_ + pos_; }

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::size_t AlignedPos() const { return bit_ == 0 ? pos_ : pos_ + 1; }
  void Need(std::size_t bytes);

  std::span<const std::uint8_t> data_;
  std::size_t base_;
  std::size_t pos_ = 0;  // current byte
  int bit_ = 0;          // bits of data_[pos_] already used, 0..7
};

}  // namespace tovra::swf
