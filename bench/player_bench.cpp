// How fast the player loads and draws: reading a movie and decoding its bitmaps, and
// drawing one frame at the saver's box size (545 x 369) and at twice that, averaged over
// whole cycles of the movie's animation. Peak memory (resident set) is reported as a
// counter in KiB.
//
// The movies: the fixtures of the picture tests, and the real movie, taken from the
// environment variable TOVRA_MOVIE or else from the host build's movie/swflash.state;
// when it is missing its benchmarks are skipped with a message.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/render_frames/movie_frames.h"

namespace {

using tovra::tools::LoadPlayer;
using tovra::tools::ReadFileBytes;

// The saver's box at 15 twips per pixel, and the same at twice the resolution.
constexpr int kBoxWidth = 545;
constexpr int kBoxHeight = 369;
// Every sprite of the real movie (4, 5, 7, 100 and 105 frames) is back at its start.
constexpr int kMovieCycle = 2100;

double PeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);  // Linux reports KiB
}

std::string RealMoviePath() {
  if (const char* path = std::getenv("TOVRA_MOVIE")) return path;
  return TOVRA_DEFAULT_MOVIE;
}

void Load(benchmark::State& state, const std::string& path) {
  if (!std::filesystem::exists(path)) {
    state.SkipWithError(("no movie at " + path + " (build the movie, or set TOVRA_MOVIE)").c_str());
    return;
  }
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  for (auto _ : state) {
    auto player = LoadPlayer(bytes);
    benchmark::DoNotOptimize(player);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["peak_rss_kib"] = PeakMemoryKiB();
}

// Each iteration advances one tick (not timed) and draws the frame (timed).
void Draw(benchmark::State& state, const std::string& path, int scale) {
  if (!std::filesystem::exists(path)) {
    state.SkipWithError(("no movie at " + path + " (build the movie, or set TOVRA_MOVIE)").c_str());
    return;
  }
  auto player = LoadPlayer(ReadFileBytes(path));
  tovra::raster::PixelBuffer frame(kBoxWidth * scale, kBoxHeight * scale);
  player.Draw(frame);  // the first draw builds the outline cache
  for (auto _ : state) {
    state.PauseTiming();
    player.Advance();
    state.ResumeTiming();
    player.Draw(frame);
    benchmark::ClobberMemory();
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_kib"] = PeakMemoryKiB();
}

void RegisterAll() {
  const std::filesystem::path fixtures = std::filesystem::path(TOVRA_FIXTURES_DIR);
  for (const char* name : {"gradients", "shapes", "bitmaps", "text", "sprite"}) {
    const std::string path = (fixtures / (std::string(name) + ".swf")).string();
    benchmark::RegisterBenchmark((std::string("Load/") + name).c_str(), Load, path);
    benchmark::RegisterBenchmark((std::string("Draw545x369/") + name).c_str(), Draw, path, 1);
  }
  const std::string movie = RealMoviePath();
  benchmark::RegisterBenchmark("Load/movie", Load, movie)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Draw545x369/movie", Draw, movie, 1)
      ->Iterations(kMovieCycle)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Draw1090x738/movie", Draw, movie, 2)
      ->Iterations(kMovieCycle)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
