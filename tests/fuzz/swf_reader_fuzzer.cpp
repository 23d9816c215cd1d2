// Any bytes at all: the movie reader either returns a movie or throws FormatError.
// A movie it returns must survive the writer and read back the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "swf/format/reader.h"
#include "swf/format/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovra::swf;
  Movie movie;
  try {
    movie = ReadMovie(std::span(data, size));
  } catch (const FormatError&) {
    return 0;
  }
  // Reading is more tolerant than writing (a DefineShape with new styles, an edge
  // too long for one record, a style count the shape version cannot hold), so the
  // writer may refuse; what it does write must read back unchanged.
  std::vector<std::uint8_t> bytes;
  try {
    bytes = WriteMovie(movie);
  } catch (const FormatError&) {
    return 0;
  }
  if (!(ReadMovie(bytes) == movie)) std::abort();
  return 0;
}
