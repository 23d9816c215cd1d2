// Helpers shared by the format tests: hex text to bytes, and a tag wrapped in the
// smallest movie around it so that it can go through ReadMovie.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "swf/format/types.h"

namespace tovra::swf::testing {

inline std::vector<std::uint8_t> Hex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (char ch : text) {
    int v = ch >= '0' && ch <= '9'   ? ch - '0'
            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                     : -1;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | v));
      high = -1;
    }
  }
  return bytes;
}

// "FWS" 5, FileLength, an empty RECT, 12 fps, one frame; then `tags` and End.
inline std::vector<std::uint8_t> MovieAround(const std::vector<std::uint8_t>& tags) {
  std::vector<std::uint8_t> file = Hex("46 57 53 05 00 00 00 00 00 00 0C 01 00");
  file.insert(file.end(), tags.begin(), tags.end());
  file.push_back(0);
  file.push_back(0);
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(file.size() >> (8 * i));
  return file;
}

}  // namespace tovra::swf::testing
