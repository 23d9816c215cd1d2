// Flag bits stored in the bodies of some tags, shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace tovra::swf {

namespace place_flag {  // PlaceObject2
constexpr std::uint8_t kHasClipActions = 0x80;
constexpr std::uint8_t kHasClipDepth = 0x40;
constexpr std::uint8_t kHasName = 0x20;
constexpr std::uint8_t kHasRatio = 0x10;
constexpr std::uint8_t kHasColorTransform = 0x08;
constexpr std::uint8_t kHasMatrix = 0x04;
constexpr std::uint8_t kHasCharacter = 0x02;
constexpr std::uint8_t kMove = 0x01;
}  // namespace place_flag

namespace text_flag {  // TEXTRECORD
constexpr std::uint8_t kIsTextRecord = 0x80;
constexpr std::uint8_t kHasFont = 0x08;
constexpr std::uint8_t kHasColor = 0x04;
constexpr std::uint8_t kHasY = 0x02;
constexpr std::uint8_t kHasX = 0x01;
}  // namespace text_flag

namespace font_info_flag {  // DefineFontInfo
constexpr std::uint8_t kWideCodes = 0x01;
}  // namespace font_info_flag

namespace font2_flag {  // DefineFont2
constexpr std::uint8_t kHasLayout = 0x80;
constexpr std::uint8_t kWideOffsets = 0x08;
constexpr std::uint8_t kWideCodes = 0x04;
}  // namespace font2_flag

// Actions from this code on carry a UI16 length and that many bytes of data.
constexpr std::uint8_t kFirstActionWithData = 0x80;
constexpr std::uint8_t kActionEnd = 0x00;

// DefineBitsLossless stores the palette size minus one (format 3 only).
constexpr std::uint8_t kPaletteFormat = 3;
constexpr std::uint8_t kPix15Format = 4;
constexpr std::uint8_t kPix32Format = 5;

}  // namespace tovra::swf
