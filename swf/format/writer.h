// Turns the plain structures of types.h back into the bytes of an SWF file.
// Deterministic (the same Movie always gives the same bytes), with the smallest
// bit widths that hold each group of values. A value the format cannot hold
// (an edge longer than 17 bits, more than 255 styles in a DefineShape, ...)
// throws FormatError with the offset inside the record being written.
#pragma once

#include <cstdint>
#include <vector>

#include "swf/format/types.h"

namespace tovra::swf {

// The whole file: "FWS" header (FileLength computed), the tags, then End.
// version, frame_size, frame_rate and frame_count are written as given.
std::vector<std::uint8_t> WriteMovie(const Movie& movie);

// One tag with its header: short form for bodies up to 62 bytes, long form for
// longer bodies and always for bitmap tags.
std::vector<std::uint8_t> WriteTag(const Tag& tag);

}  // namespace tovra::swf
