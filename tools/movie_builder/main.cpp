// tovra_movie_builder: writes the sponsor's movie and the movie control's stored
// state from the committed sources. The same sources always give the same bytes.
//
//   tovra_movie_builder --photos DIR --picture PNG --rounded-font FILE
//                       --condensed-font FILE --out DIR
//
// Writes DIR/tovra.swf and DIR/swflash.state.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "swf/format/stored_state.h"
#include "swf/format/writer.h"
#include "tools/movie_builder/movie.h"

namespace {

// Opening with trunc replaces any earlier file. A failure to open and a failure to write both show
// up in the stream state that is checked after the write.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Exit status 2 marks bad usage, kept apart from the status 1 returned when the build itself
// fails.
int Usage() {
  std::fputs(
      "usage: tovra_movie_builder --photos DIR --picture PNG --rounded-font FILE "
      "--condensed-font FILE --out DIR\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  // Arguments are taken as flag and value pairs. A repeated flag keeps its last value, and unknown
  // flags are stored but never read.
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* needed : {"--photos", "--picture", "--rounded-font", "--condensed-font", "--out"}) {
    // An even argc means an odd number of arguments after the program name, so one flag would be
    // left without a value.
    if (!options.count(needed) || argc % 2 == 0) return Usage();
  }
  try {
    tovra::movie::MovieSources sources{options["--photos"], options["--picture"],
                                       options["--rounded-font"], options["--condensed-font"]};
    const std::filesystem::path out = options["--out"];
    // The output folder and any missing parents are created before either file is written.
    std::filesystem::create_directories(out);

    // The movie bytes are written to tovra.swf first, because the vector is moved into
    // MakeStoredState afterwards.
    std::vector<std::uint8_t> movie = tovra::swf::WriteMovie(tovra::movie::BuildMovie(sources));
    WriteFile(out / "tovra.swf", movie);
    const tovra::swf::StoredState state = tovra::swf::MakeStoredState(
        std::move(movie), tovra::movie::kDesignTimeMoviePath, tovra::movie::kDesignTimeFolder);
    WriteFile(out / "swflash.state", tovra::swf::WriteStoredState(state));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovra_movie_builder: %s\n", e.what());
    return 1;
  }
  return 0;
}
