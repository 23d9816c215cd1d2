// Tag codes and the tag header's layout, shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace tovra::swf::tag_code {

constexpr std::uint16_t kEnd = 0;
constexpr std::uint16_t kShowFrame = 1;
constexpr std::uint16_t kDefineShape = 2;
constexpr std::uint16_t kPlaceObject = 4;
constexpr std::uint16_t kRemoveObject = 5;
constexpr std::uint16_t kDefineBits = 6;
constexpr std::uint16_t kJpegTables = 8;
constexpr std::uint16_t kSetBackgroundColor = 9;
constexpr std::uint16_t kDefineFont = 10;
constexpr std::uint16_t kDefineText = 11;
constexpr std::uint16_t kDoAction = 12;
constexpr std::uint16_t kDefineFontInfo = 13;
constexpr std::uint16_t kDefineBitsLossless = 20;
constexpr std::uint16_t kDefineBitsJpeg2 = 21;
constexpr std::uint16_t kDefineShape2 = 22;
constexpr std::uint16_t kPlaceObject2 = 26;
constexpr std::uint16_t kRemoveObject2 = 28;
constexpr std::uint16_t kDefineShape3 = 32;
constexpr std::uint16_t kDefineText2 = 33;
constexpr std::uint16_t kDefineBitsJpeg3 = 35;
constexpr std::uint16_t kDefineBitsLossless2 = 36;
constexpr std::uint16_t kDefineSprite = 39;
constexpr std::uint16_t kFrameLabel = 43;
constexpr std::uint16_t kDefineFont2 = 48;

// TagCodeAndLength = code << 6 | length; a length field of 63 means a UI32 length follows.
constexpr int kCodeShift = 6;
constexpr std::uint16_t kShortLengthMask = 0x3F;
constexpr std::uint16_t kLongLength = 0x3F;
constexpr std::uint16_t kMaxCode = 0xFFFF >> kCodeShift;

}  // namespace tovra::swf::tag_code
