// Loading a movie file the way the saver would get it and drawing its frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "swf/player/player.h"

namespace tovra::tools {

// A plain SWF file ("FWS") is played with the default settings; anything else is taken
// as the movie control's stored state, either as the window layout holds it (8 bytes,
// then the stream) or as the bare stream (starting with the magic "fUfU"), and played
// with the settings it stores. Throws swf::FormatError for a damaged file.
player::Player LoadPlayer(const std::vector<std::uint8_t>& bytes);

// Throws std::runtime_error when the file cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// Frame 0 is the first image shown (right after loading); frame n follows n ticks later.
// Draws frames first..last (inclusive) at width x height, calling `sink` with each.
template <typename Sink>
void DrawFrames(player::Player& player, int first, int last, int width, int height, Sink sink) {
  raster::PixelBuffer frame(width, height);
  for (int n = 0; n <= last; ++n) {
    if (n > 0) player.Advance();
    if (n < first) continue;
    player.Draw(frame);
    sink(n, frame);
  }
}

}  // namespace tovra::tools
