// The movie control's stored state as the build wrote it, walked byte by byte:
// the 8 bytes ahead of the stream, the stream's fixed fields, the embedded
// movie, and the 13 typed values with their byte counts.
#include <gtest/gtest.h>

#include <string>

#include "movie_files.h"
#include "swf/format/stored_state.h"

namespace tovra::movie::testing {
namespace {

// Little-endian read. at() throws out_of_range on a short file instead of reading past it.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | std::uint32_t(b.at(at + 3)) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }

struct TypedValue {
  std::uint16_t type;
  std::size_t bytes;      // type code included
  std::u16string text;    // type 8
  std::uint16_t on_off;   // type 11
};

TEST(StoredStateFile, FramesTheMovieAsTheWindowLayoutCarriesIt) {
  const Bytes& state = StateBytes();
  const Bytes& movie = MovieBytes();
  // Needs the 8 bytes ahead of the stream plus the 20 fixed stream bytes around the movie.
  ASSERT_GE(state.size(), 28 + movie.size());
  EXPECT_EQ(Bytes(state.begin(), state.begin() + 4), (Bytes{0x4C, 0x42, 0x09, 0x00}));
  // The length field counts every byte after the first 8.
  EXPECT_EQ(U32(state, 4), state.size() - 8);

  const std::size_t stream = 8;
  EXPECT_EQ(U32(state, stream), 0x55665566u);
  EXPECT_EQ(std::string(state.begin() + stream, state.begin() + stream + 4), "fUfU");
  // The second stream word gives the embedded movie's length, and every later offset is built on
  // it.
  const std::uint32_t n = U32(state, stream + 4);
  EXPECT_EQ(n, movie.size());
  EXPECT_TRUE(std::equal(movie.begin(), movie.end(), state.begin() + stream + 8));
  EXPECT_EQ(U32(state, stream + 8 + n), 512u);
  EXPECT_EQ(U32(state, stream + 12 + n), 5080u);
  EXPECT_EQ(U32(state, stream + 16 + n), 5080u);
  // Magic, N, the movie, version and extent, then 230 bytes of typed values.
  EXPECT_EQ(state.size() - stream, 8 + n + 12 + 230);
}

TEST(StoredStateFile, ThirteenTypedValuesInOrderWithTheirByteCounts) {
  const std::u16string path = u"C:\\Work\\tovrafun.swf";
  const std::u16string folder = u"C:\\Work";
  ASSERT_EQ(path.size(), 20u);
  ASSERT_EQ(folder.size(), 7u);
  const std::vector<TypedValue> expected{
      {8, 48, path, 0},          {8, 48, path, 0},          {8, 30, u"Transparent", 0},
      {11, 4, u"", 0},           {11, 4, u"", 0xFFFF},      {8, 24, u"AutoHigh", 0},
      {8, 8, u"", 0},            {11, 4, u"", 0},           {8, 22, folder, 0},
      {8, 22, u"ShowAll", 0},    {11, 4, u"", 0},           {11, 4, u"", 0xFFFF},
      {8, 8, u"", 0},
  };
  const Bytes& state = StateBytes();
  // The typed values begin after the 8 leading bytes, the 20 fixed stream bytes and the movie,
  // whose length is read from byte 12.
  std::size_t at = 8 + 20 + U32(state, 12);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(std::string("value ") + std::to_string(i + 1));
    const TypedValue& want = expected[i];
    const std::size_t begin = at;
    ASSERT_EQ(U16(state, at), want.type);
    at += 2;
    if (want.type == 8) {
      const std::uint32_t count = U32(state, at);
      at += 4;
      // For the 20-unit path the count is 42 bytes. With 2 type bytes and 4 count bytes, the whole
      // entry takes 48.
      ASSERT_EQ(count, 2 * (want.text.size() + 1));  // the terminator counts
      std::u16string text;
      // Stops two bytes short of count so the terminator stays out of the text.
      for (std::size_t c = 0; c + 2 < count; c += 2) text += static_cast<char16_t>(U16(state, at + c));
      EXPECT_EQ(text, want.text);
      EXPECT_EQ(U16(state, at + count - 2), 0);
      at += count;
    } else {
      EXPECT_EQ(U16(state, at), want.on_off);
      at += 2;
    }
    EXPECT_EQ(at - begin, want.bytes);
  }
  // Nothing may follow the thirteenth value.
  EXPECT_EQ(at, state.size());
}

TEST(StoredStateFile, ReadsBackWithTheFormatReader) {
  const swf::StoredState state = swf::ReadStoredState(StateBytes());
  EXPECT_EQ(state.movie, MovieBytes());
  const swf::PlayerSettings settings = swf::SettingsOf(state);
  EXPECT_EQ(settings.window_mode, u"Transparent");
  EXPECT_FALSE(settings.playing);
  EXPECT_TRUE(settings.loop);
  EXPECT_EQ(settings.scale, u"ShowAll");
  EXPECT_TRUE(settings.embedded_movie);
  EXPECT_FALSE(settings.device_fonts);
}

}  // namespace
}  // namespace tovra::movie::testing
