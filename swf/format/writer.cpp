#include "swf/format/writer.h"

namespace tovra::swf {

std::vector<std::uint8_t> WriteMovie(const Movie&) { throw FormatError("writer not written yet", 0); }
std::vector<std::uint8_t> WriteTag(const Tag&) { throw FormatError("writer not written yet", 0); }

}  // namespace tovra::swf
