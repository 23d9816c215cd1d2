/*
 * Reads and writes the movie control's stored state and maps its typed values to player settings.
 * ReadStoredState takes the eight bytes ahead of the stream and checks that the stream fills the
 * rest exactly. It then reads the magic, the movie, the version, the extent and kStoredValueCount
 * values through ReadValue. WriteStoredState builds the stream first so that its byte count can go
 * ahead of it. SettingsOf and MakeStoredState both depend on the ValueIndex order of the values.
 */
#include "swf/format/stored_state.h"

#include <string>

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"

namespace tovra::swf {
namespace {

constexpr std::size_t kAheadSize = 8;  // the carried bytes and the stream's byte count
// On is written as an all-ones word, but ReadValue takes any nonzero word as on, so a stored 1 is
// written back as 0xFFFF.
constexpr std::uint16_t kOn = 0xFFFF;
constexpr std::uint16_t kOff = 0;
constexpr std::size_t kCharSize = 2;  // UTF-16 code unit

// Place of each typed value among the 13, counted from 0.
enum ValueIndex : std::size_t {
  // SettingsOf looks values up by these places, and MakeStoredState's list must follow the same
  // order.
  kMoviePath,
  kSourcePath,
  kWindowMode,
  kPlaying,
  kLoop,
  kQuality,
  kAlignment,
  kFullMenu,
  kBase,
  kScale,
  kDeviceFonts,
  kEmbeddedMovie,
  kBackgroundColor,
};

// Reads one typed value: a 16-bit type code, then either a 32-bit byte count that includes the
// two-byte zero terminator followed by that many text bytes, or one on/off word. The offset of the
// type code is the one given in the errors thrown here.
StoredValue ReadValue(BitReader& in) {
  std::size_t offset = in.Offset();
  std::uint16_t type = in.ReadU16();
  StoredValue value;
  if (type == static_cast<std::uint16_t>(StoredValueType::kText)) {
    std::size_t count = in.ReadU32();
    // The count must be even, must hold at least one code unit for the terminator, and may not
    // exceed the bytes left.
    if (count < kCharSize || count % kCharSize != 0 || count > in.Remaining()) {
      in.Fail("text byte count " + std::to_string(count) + " does not fit");
    }
    auto bytes = in.ReadBytes(count);
    // Stops one code unit short of the end so the terminator stays out of the text. For example,
    // count 6 gives two code units from bytes 0..3, and bytes 4 and 5 are checked as the
    // terminator below.
    for (std::size_t i = 0; i + kCharSize < count; i += kCharSize) {
      // Each code unit is little-endian, low byte first.
      value.text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    if (bytes[count - 2] != 0 || bytes[count - 1] != 0) {
      throw FormatError("text without its zero terminator", offset);
    }
  } else if (type == static_cast<std::uint16_t>(StoredValueType::kOnOff)) {
    value.type = StoredValueType::kOnOff;
    value.on = in.ReadU16() != kOff;
  } else {
    throw FormatError("unknown type code " + std::to_string(type), offset);
  }
  return value;
}

// Mirrors ReadValue. The byte count adds one code unit for the terminator, so "ab" is written with
// count 6.
void WriteValue(BitWriter& out, const StoredValue& value) {
  out.WriteU16(static_cast<std::uint16_t>(value.type));
  if (value.type == StoredValueType::kOnOff) {
    out.WriteU16(value.on ? kOn : kOff);
    return;
  }
  if (value.type != StoredValueType::kText) out.Fail("unknown type code");
  out.WriteU32(static_cast<std::uint32_t>((value.text.size() + 1) * kCharSize));
  for (char16_t ch : value.text) out.WriteU16(ch);
  out.WriteU16(0);
}

// Helpers for MakeStoredState's list; each fills only the member its type uses.
StoredValue Text(std::u16string text) { return {StoredValueType::kText, std::move(text), false}; }
StoredValue OnOff(bool on) { return {StoredValueType::kOnOff, {}, on}; }

}  // namespace

StoredState ReadStoredState(std::span<const std::uint8_t> bytes) {
  BitReader ahead(bytes, 0);
  StoredState state;
  // The four carried bytes are kept unread so that WriteStoredState can put them back as they
  // were.
  auto carried = ahead.ReadBytes(state.carried.size());
  std::copy(carried.begin(), carried.end(), state.carried.begin());
  // The stream's byte count sits at offset 4, which is the offset reported if it is too large.
  std::size_t stream_size = ahead.ReadU32();
  if (stream_size > ahead.Remaining()) {
    throw FormatError("stream byte count " + std::to_string(stream_size) + " exceeds the " +
                          std::to_string(ahead.Remaining()) + " bytes that follow",
                      state.carried.size());
  }
  // The stream must end exactly at the end of the buffer. Extra bytes are reported at the first of
  // them, offset 8 plus the stream size.
  if (stream_size < ahead.Remaining()) {
    throw FormatError("bytes left over after the stream", kAheadSize + stream_size);
  }
  BitReader in = ahead.Sub(stream_size);
  // The magic is the first word of the stream, at offset kAheadSize.
  if (in.ReadU32() != kStoredStateMagic) throw FormatError("wrong magic", kAheadSize);
  std::size_t movie_size = in.ReadU32();
  if (movie_size > in.Remaining()) {
    in.Fail("movie byte count " + std::to_string(movie_size) + " does not fit the stream");
  }
  auto movie = in.ReadBytes(movie_size);
  state.movie.assign(movie.begin(), movie.end());
  state.version = in.ReadU32();
  state.extent_width = in.ReadU32();
  state.extent_height = in.ReadU32();
  // Exactly kStoredValueCount values are read, whatever their types, and nothing may follow them.
  for (std::size_t i = 0; i < kStoredValueCount; ++i) state.values.push_back(ReadValue(in));
  if (!in.AtEnd()) in.Fail("bytes left over after the typed values");
  return state;
}

// Every value in state.values is written, while ReadStoredState reads back exactly
// kStoredValueCount. The stream is built in its own writer so that its size is known before it is
// appended.
std::vector<std::uint8_t> WriteStoredState(const StoredState& state) {
  BitWriter stream;
  stream.WriteU32(kStoredStateMagic);
  stream.WriteU32(static_cast<std::uint32_t>(state.movie.size()));
  stream.WriteBytes(state.movie);
  stream.WriteU32(state.version);
  stream.WriteU32(state.extent_width);
  stream.WriteU32(state.extent_height);
  for (const StoredValue& value : state.values) WriteValue(stream, value);

  BitWriter out;
  out.WriteBytes(state.carried);
  out.WriteU32(static_cast<std::uint32_t>(stream.Size()));
  out.WriteBytes(stream.Bytes());
  return out.Take();
}

// A value counts only if it exists at its place and has the type that setting expects; otherwise
// the PlayerSettings default stays.
PlayerSettings SettingsOf(const StoredState& state) {
  PlayerSettings settings;
  auto text = [&](std::size_t i, std::u16string& field) {
    if (i < state.values.size() && state.values[i].type == StoredValueType::kText) {
      field = state.values[i].text;
    }
  };
  auto on_off = [&](std::size_t i, bool& field) {
    if (i < state.values.size() && state.values[i].type == StoredValueType::kOnOff) {
      field = state.values[i].on;
    }
  };
  text(kMoviePath, settings.movie_path);
  text(kSourcePath, settings.source_path);
  text(kWindowMode, settings.window_mode);
  on_off(kPlaying, settings.playing);
  on_off(kLoop, settings.loop);
  text(kQuality, settings.quality);
  text(kAlignment, settings.alignment);
  on_off(kFullMenu, settings.full_menu);
  text(kBase, settings.base);
  text(kScale, settings.scale);
  on_off(kDeviceFonts, settings.device_fonts);
  on_off(kEmbeddedMovie, settings.embedded_movie);
  text(kBackgroundColor, settings.background_color);
  return settings;
}

// The values follow ValueIndex order, and movie_path fills both the movie path and the source
// path. The carried bytes, version and extent keep StoredState's defaults.
StoredState MakeStoredState(std::vector<std::uint8_t> movie, std::u16string movie_path,
                            std::u16string base) {
  StoredState state;
  state.movie = std::move(movie);
  state.values = {
      Text(movie_path), Text(movie_path), Text(u"Transparent"),
      OnOff(false),     OnOff(true),      Text(u"AutoHigh"),
      Text(u""),        OnOff(false),     Text(std::move(base)),
      Text(u"ShowAll"), OnOff(false),     OnOff(true),
      Text(u""),
  };
  return state;
}

}  // namespace tovra::swf
