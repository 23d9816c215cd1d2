// The byte-aligned basic records: RECT, MATRIX, CXFORM(WITHALPHA) and colours,
// read and written. Each record starts on a byte boundary and ends padded to one.
#pragma once

#include <cstdint>

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/types.h"

namespace tovra::swf {

// 16.16 fixed point as the file stores matrix scale and rotation terms.
constexpr double kFixed16One = 65536.0;
std::int32_t ToFixed16(double value);  // rounds to the nearest raw value
inline double FromFixed16(std::int32_t raw) { return raw / kFixed16One; }

// Colours are RGB in older shape and text versions and RGBA in newer ones.
enum class ColorKind { kRgb, kRgba };

Rect ReadRect(BitReader& in);
void WriteRect(BitWriter& out, const Rect& rect);

Matrix ReadMatrix(BitReader& in);
void WriteMatrix(BitWriter& out, const Matrix& matrix);

// PlaceObject carries CXFORM (no alpha terms), PlaceObject2 CXFORMWITHALPHA.
ColorTransform ReadColorTransform(BitReader& in, bool with_alpha);
void WriteColorTransform(BitWriter& out, const ColorTransform& cx, bool with_alpha);

Rgba ReadColor(BitReader& in, ColorKind kind);
void WriteColor(BitWriter& out, const Rgba& color, ColorKind kind);

}  // namespace tovra::swf
