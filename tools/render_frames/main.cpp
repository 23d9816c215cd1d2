// Draws frames of a movie with our player and writes them as PNGs, to look at the
// player's output or to compare it with another player's pictures.
//
//   tovra_render_frames MOVIE OUTDIR [--size WxH] [--frames N|A-B] [--bg #rrggbb|transparent]
//
// MOVIE is an SWF file or the movie control's stored state. Frame 0 is the first image
// shown. Each frame goes to OUTDIR/fNNNN.png; the default is frame 0 at 545 x 369 (the
// saver's box) with a transparent background.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/render_frames/movie_frames.h"
#include "tools/render_frames/png_image.h"

namespace {

// The saver's box at 15 twips per pixel.
constexpr int kDefaultWidth = 545;
constexpr int kDefaultHeight = 369;
// Keeps a mistyped size from asking for gigabytes.
constexpr int kMaxSide = 16384;

struct Options {
  std::string movie, out_dir;
  int width = kDefaultWidth, height = kDefaultHeight;
  int first = 0, last = 0;
  std::optional<tovra::raster::Rgba> background;
};

int Usage() {
  std::fprintf(stderr,
               "usage: tovra_render_frames MOVIE OUTDIR [--size WxH] [--frames N|A-B] "
               "[--bg #rrggbb|transparent]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--size" && has_value) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
    } else if (arg == "--frames" && has_value) {
      const int n = std::sscanf(argv[++i], "%d-%d", &options.first, &options.last);
      if (n == 1) options.last = options.first;
      if (n < 1) return false;
    } else if (arg == "--bg" && has_value) {
      const std::string value = argv[++i];
      options.background = tovra::tools::ParseColor(value);
      if (!options.background && value != "transparent") return false;
    } else if (positional == 0) {
      options.movie = arg, ++positional;
    } else if (positional == 1) {
      options.out_dir = arg, ++positional;
    } else {
      return false;
    }
  }
  return positional == 2 && options.width > 0 && options.height > 0 && options.width <= kMaxSide &&
         options.height <= kMaxSide && options.first >= 0 && options.last >= options.first;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  try {
    auto player = tovra::tools::LoadPlayer(tovra::tools::ReadFileBytes(options.movie));
    std::filesystem::create_directories(options.out_dir);
    bool ok = true;
    tovra::tools::DrawFrames(player, options.first, options.last, options.width, options.height,
                             [&](int n, const tovra::raster::PixelBuffer& frame) {
                               char name[32];
                               std::snprintf(name, sizeof name, "f%04d.png", n);
                               const std::string path = (std::filesystem::path(options.out_dir) / name).string();
                               if (!tovra::tools::WritePng(path, tovra::tools::ToRgba(frame, options.background))) {
                                 std::fprintf(stderr, "cannot write %s\n", path.c_str());
                                 ok = false;
                               }
                             });
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovra_render_frames: %s\n", e.what());
    return 1;
  }
}
