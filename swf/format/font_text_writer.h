// Writing of the font and static-text tag bodies, for the writer.
#pragma once

#include "swf/format/bit_writer.h"
#include "swf/format/types.h"

namespace tovra::swf {

void WriteDefineFont(BitWriter& out, const DefineFont& font);
void WriteDefineFontInfo(BitWriter& out, const DefineFontInfo& info);
void WriteDefineFont2(BitWriter& out, const DefineFont2& font);
void WriteDefineText(BitWriter& out, const DefineText& text);

}  // namespace tovra::swf
