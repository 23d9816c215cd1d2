// Writes the seed corpus of the fuzz targets: the fixture movie whole, each of
// its tags alone in a movie of its own, the smallest movie, and stored states.
//   make_fuzz_corpus <tests/fuzz/corpus>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixture_movie.h"
#include "swf/format/stored_state.h"
#include "swf/format/writer.h"

namespace {

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tovra::swf;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_corpus <corpus folder>\n");
    return 2;
  }
  std::filesystem::path top = argv[1];
  Movie fixture = testing::FixtureMovie();
  Save(top / "swf_reader" / "fixture.swf", WriteMovie(fixture));
  Save(top / "swf_reader" / "empty.swf", WriteMovie(Movie{}));
  for (std::size_t i = 0; i < fixture.tags.size(); ++i) {
    Movie one;
    one.tags = {fixture.tags[i]};
    Save(top / "swf_reader" / ("tag" + std::to_string(i) + ".swf"), WriteMovie(one));
  }
  Movie small;
  small.tags = {fixture.tags[0], fixture.tags[8]};
  Save(
      top / "stored_state" / "small_movie.bin",
      WriteStoredState(MakeStoredState(WriteMovie(small), u"C:\\Movies\\tovra5.swf", u"C:\\Work")));
  Save(top / "stored_state" / "empty_values.bin", WriteStoredState(MakeStoredState({}, u"", u"")));
  return 0;
}
