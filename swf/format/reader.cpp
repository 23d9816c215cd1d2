#include "swf/format/reader.h"

namespace tovra::swf {

Movie ReadMovie(std::span<const std::uint8_t>) { throw FormatError("reader not written yet", 0); }

}  // namespace tovra::swf
