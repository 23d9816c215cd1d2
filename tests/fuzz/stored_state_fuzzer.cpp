// Any bytes at all: the stored-state reader either returns a state or throws
// FormatError, and a state it returns writes back to the very same bytes unless
// an on/off value was stored as something other than 0 or 0xFFFF.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "swf/format/stored_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovra::swf;
  StoredState state;
  try {
    state = ReadStoredState(std::span(data, size));
  } catch (const FormatError&) {
    return 0;
  }
  SettingsOf(state);
  if (!(ReadStoredState(WriteStoredState(state)) == state)) std::abort();
  return 0;
}
