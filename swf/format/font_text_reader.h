// Reading of the font and static-text tags, which the reader hands over with the
// tag's body.
#pragma once

#include "swf/format/bit_reader.h"
#include "swf/format/types.h"

namespace tovra::swf {

DefineFont ReadDefineFont(BitReader& body);
DefineFontInfo ReadDefineFontInfo(BitReader& body);
DefineFont2 ReadDefineFont2(BitReader& body);
DefineText ReadDefineText(BitReader& body, int version);

}  // namespace tovra::swf
