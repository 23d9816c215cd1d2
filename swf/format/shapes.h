// Style arrays and shape records, the bit-packed drawing of shapes and glyphs,
// read and written.
#pragma once

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/types.h"

namespace tovra::swf {

// The shape tag version decides the colour size (RGBA from 3 on) and whether a
// style count can be extended past 254 (from 2 on).
StyleArrays ReadStyleArrays(BitReader& in, int version);
void WriteStyleArrays(BitWriter& out, const StyleArrays& styles, int version);

// SHAPEWITHSTYLE of a DefineShape tag.
Shape ReadShapeWithStyle(BitReader& in, int version);
void WriteShapeWithStyle(BitWriter& out, const Shape& shape, int version);

// SHAPE of a glyph: no style arrays and no new styles.
Shape ReadGlyphShape(BitReader& in);
void WriteGlyphShape(BitWriter& out, const Shape& shape);

}  // namespace tovra::swf
