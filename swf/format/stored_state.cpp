#include "swf/format/stored_state.h"

namespace tovra::swf {

StoredState ReadStoredState(std::span<const std::uint8_t>) { throw FormatError("not written yet", 0); }
std::vector<std::uint8_t> WriteStoredState(const StoredState&) { return {}; }
PlayerSettings SettingsOf(const StoredState&) { return {}; }
StoredState MakeStoredState(std::vector<std::uint8_t> movie, std::u16string, std::u16string) {
  StoredState s;
  s.movie = std::move(movie);
  return s;
}

}  // namespace tovra::swf
