/*
 * Round-trips the stored-state container that wraps a movie together with a movie path, a base
 * folder and a list of typed values. MakeStoredState builds the structure, WriteStoredState lays
 * it out as bytes, and ReadStoredState parses them back; the tests compare both directions byte
 * for byte. SettingsOf picks the player settings out of the typed values and leaves a setting at
 * its default when the value there has the wrong type. The damage cases each change one field of a
 * fresh copy of the stored bytes and expect a FormatError whose message contains a given fragment.
 */
#include "swf/format/stored_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "movie_bytes.h"

namespace tovra::swf {
namespace {

using testing::Hex;

// The lengths are noted because text values are stored as two-byte characters plus a terminator,
// and they make up part of the 230 value bytes counted below.
const std::u16string kPath = u"C:\\Movies\\tovra5.swf";  // 20 characters
const std::u16string kFolder = u"C:\\Work";              // 7 characters

// The shared fixture: a 13-byte movie, matching the `movie` constant in the layout test and the
// offsets used by the damage cases.
std::vector<std::uint8_t> StoredBytes() {
  return WriteStoredState(
      MakeStoredState(Hex("46 57 53 05 0D 00 00 00 00 00 0C 01 00"), kPath, kFolder));
}

TEST(StoredState, WritesTheLayoutAndReadsItBack) {
  auto bytes = StoredBytes();
  const std::size_t movie = 13, values = 230;
  // The layout is an 8-byte lead, 8 more header bytes, the movie, 12 bytes of version word and two
  // extents, then the values: 8 + 8 + 13 + 12 + 230 = 271 bytes.
  ASSERT_EQ(bytes.size(), 8 + 8 + movie + 12 + values);
  // The count stored at offset 4 covers everything after the first 8 bytes. Here that is 271 - 8 =
  // 263 (0x107), so bytes 4 and 5 are 07 01. The expected vector below takes only its low two
  // bytes and zeroes the upper two, which holds while the count stays under 65536.
  std::size_t stream = bytes.size() - 8;
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 16),
            (std::vector<std::uint8_t>{0x4C, 0x42, 0x09, 0x00, static_cast<std::uint8_t>(stream),
                                       static_cast<std::uint8_t>(stream >> 8), 0, 0, 0x66, 0x55,
                                       0x66, 0x55, 13, 0, 0, 0}));
  // Version word and extent right after the movie, then the first typed value's head.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 16 + movie, bytes.begin() + 16 + movie + 18),
            Hex("00 02 00 00  D8 13 00 00  D8 13 00 00  08 00  2A 00 00 00"));

  StoredState state = ReadStoredState(bytes);
  // The read state must equal a freshly made one built on the movie bytes it read back, so every
  // default value was written and read unchanged.
  EXPECT_EQ(state, MakeStoredState(state.movie, kPath, kFolder));
  EXPECT_EQ(WriteStoredState(state), bytes);
}

TEST(StoredState, TypedValueEncodings) {
  // The default values are replaced outright, so only these three are written. The movie and both
  // texts are empty, which leaves 8 + 8 + 12 bytes ahead of the first value.
  StoredState state = MakeStoredState({}, u"", u"");
  state.values = {{StoredValueType::kText, u"Transparent", false},
                  {StoredValueType::kOnOff, u"", true},
                  {StoredValueType::kOnOff, u"", false}};
  auto bytes = WriteStoredState(state);
  auto tail = std::vector<std::uint8_t>(bytes.begin() + 8 + 8 + 12, bytes.end());
  // A text value is a 2-byte type code (08 00), a 4-byte byte count and UTF-16 characters with a
  // terminator. "Transparent" has 11 characters, giving (11 + 1) * 2 = 24 = 0x18 bytes. An on/off
  // value is type 0B 00 followed by FF FF for true or 00 00 for false.
  EXPECT_EQ(tail, Hex("08 00 18 00 00 00 54 00 72 00 61 00 6E 00 73 00 70 00 61 00 72 00 65 00"
                      "6E 00 74 00 00 00  0B 00 FF FF  0B 00 00 00"));
}

TEST(StoredState, SettingsFoundByMeaning) {
  // Both movie_path and source_path are expected to equal kPath, and base comes from kFolder, all
  // from the one stored state.
  PlayerSettings s = SettingsOf(ReadStoredState(StoredBytes()));
  EXPECT_EQ(s.movie_path, kPath);
  EXPECT_EQ(s.source_path, kPath);
  EXPECT_EQ(s.base, kFolder);
  EXPECT_EQ(s.window_mode, u"Transparent");
  EXPECT_EQ(s.quality, u"AutoHigh");
  EXPECT_EQ(s.scale, u"ShowAll");
  EXPECT_EQ(s.alignment, u"");
  EXPECT_EQ(s.background_color, u"");
  EXPECT_FALSE(s.playing);
  EXPECT_TRUE(s.loop);
  EXPECT_FALSE(s.full_menu);
  EXPECT_FALSE(s.device_fonts);
  EXPECT_TRUE(s.embedded_movie);
}

TEST(StoredState, SettingsOfTheWrongTypeKeepTheirDefaults) {
  StoredState state = MakeStoredState({}, u"", u"");
  // Per the note, index 2 holds the window mode and index 3 holds the playing flag. After the
  // swap, each value sits where the other type is expected.
  std::swap(state.values[2], state.values[3]);  // window mode now on/off, playing now text
  PlayerSettings s = SettingsOf(state);
  // Neither value is converted: both fields must stay at a default-constructed PlayerSettings'
  // values.
  EXPECT_EQ(s.window_mode, PlayerSettings{}.window_mode);
  EXPECT_EQ(s.playing, PlayerSettings{}.playing);
}

// Writes a little-endian 32-bit value at `at`, with no bounds check. The damage cases use it to
// overwrite stored counts.
void SetU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(StoredState, DamagedStateRefused) {
  // The first typed value starts at 16 + 13 + 12 = 41. Its type code is at +0, its 4-byte byte
  // count at +2, and its text from +6.
  const std::size_t kFirstValue = 16 + 13 + 12;
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* what;
  };
  // Worked offsets: the original first text count is 0x2A = 42, so 0x29 makes it odd. Its
  // characters run from 47 to 88, and byte 87 (kFirstValue + 46) is the first terminator byte. A
  // movie count of 13 + 12 + 229 = 254 takes all but the last of the 255 bytes after the header,
  // too few for a type code. A stream count one short of the actual bytes leaves data left over.
  const Case cases[] = {
      {"wrong magic", [](auto& b) { b[8] = 0x67; }, "wrong magic"},
      {"stream count too large", [](auto& b) { SetU32(b, 4, b.size()); }, "exceeds"},
      {"stream count too small", [](auto& b) { SetU32(b, 4, b.size() - 9); }, "left over"},
      {"bytes after the stream", [](auto& b) { b.push_back(0); }, "left over"},
      {"movie count too large", [](auto& b) { SetU32(b, 12, 0x7FFFFFFF); }, "does not fit"},
      {"movie count eats the values", [](auto& b) { SetU32(b, 12, 13 + 12 + 229); },
       "unexpected end"},
      {"unknown type code", [&](auto& b) { b[kFirstValue] = 3; }, "unknown type code 3"},
      {"odd text byte count", [&](auto& b) { b[kFirstValue + 2] = 0x29; }, "does not fit"},
      {"text count past the end", [&](auto& b) { SetU32(b, kFirstValue + 2, 0xFFFFFFF0); },
       "does not fit"},
      {"text without terminator", [&](auto& b) { b[kFirstValue + 46] = 'x'; }, "terminator"},
      {"last value cut off",
       [](auto& b) {
         // Recomputing the stream count after the cut makes the header consistent, so only the
         // truncated last value is detected.
         b.resize(b.size() - 8);
         SetU32(b, 4, b.size() - 8);
       },
       "unexpected end"},
      {"shorter than the 8 bytes ahead", [](auto& b) { b.resize(6); }, "unexpected end"},
  };
  // Each case damages its own fresh copy. An accepted input is a failure, and a thrown FormatError
  // must mention the case's fragment.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = StoredBytes();
    c.damage(bytes);
    try {
      ReadStoredState(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tovra::swf
