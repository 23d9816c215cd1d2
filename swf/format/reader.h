// Turns the bytes of an uncompressed SWF file into the plain structures of types.h.
// Pure: no files, no globals. A damaged movie throws FormatError naming what is
// wrong and the byte offset where it was found; nothing is read past the buffer or
// past the end of the tag being read.
#pragma once

#include <cstdint>
#include <span>

#include "swf/format/types.h"

namespace tovra::swf {

// Tags the reader does not model (sound, buttons, Protect, ...) come back as
// UnknownTag. Inside a DefineSprite only control tags are decoded; anything else
// there is kept as UnknownTag as well.
Movie ReadMovie(std::span<const std::uint8_t> file);

}  // namespace tovra::swf
