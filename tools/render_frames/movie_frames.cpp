/*
 * Turns a file's bytes into a player, choosing how to read them from their first bytes, and reads
 * a whole file into memory for that.
 */
#include "tools/render_frames/movie_frames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "swf/format/stored_state.h"

namespace tovra::tools {
namespace {

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

player::Player LoadPlayer(const std::vector<std::uint8_t>& bytes) {
  if (StartsWith(bytes, "FWS")) return player::Player::FromMovie(bytes);
  // For the bare stream, the length goes in little-endian after the default carried bytes: a
  // 100-byte stream gets 64 00 00 00.
  if (StartsWith(bytes, "fUfU")) {
    // The bare stream: put the layout's 8 bytes in front (carried bytes, stream length).
    const swf::StoredState defaults;
    std::vector<std::uint8_t> layout(defaults.carried.begin(), defaults.carried.end());
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) layout.push_back(std::uint8_t(size >> shift));
    layout.insert(layout.end(), bytes.begin(), bytes.end());
    return player::Player::FromStoredState(layout);
  }
  // Neither prefix matched, so the bytes are taken as already carrying the 8-byte layout prefix.
  return player::Player::FromStoredState(bytes);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tovra::tools
