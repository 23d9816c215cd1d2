// Loading: from the stored state or a plain file, settings, and refusing damage.
#include <gtest/gtest.h>

#include "movie_fixture.h"
#include "swf/format/stored_state.h"
#include "swf/format/writer.h"
#include "swf/player/player.h"

namespace tovra::player {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

Bytes SmallMovie() {
  swf::Movie movie = MovieOf({Shape(kMarker), CounterSprite(10, 3)}, {{Place(1, 10)}});
  // Frame rate is 8.8 fixed point: 12 << 8 = 3072 reads back as 12.0 at the frame_rate() check.
  movie.frame_rate = 12 << 8;
  // Inserted at the front so the background tag comes before every other tag of the movie.
  movie.tags.insert(movie.tags.begin(), TagOf(swf::SetBackgroundColor{{255, 255, 255, 255}}));
  return swf::WriteMovie(movie);
}

TEST(Player, LoadsTheStoredStateWithItsSettings) {
  Bytes state = swf::WriteStoredState(
      swf::MakeStoredState(SmallMovie(), u"C:\\design\\tovra.swf", u"C:\\design"));
  Player player = Player::FromStoredState(state);
  const Settings& s = player.settings();
  EXPECT_FALSE(s.play);
  EXPECT_TRUE(s.loop);
  EXPECT_EQ(s.scale, ScaleMode::kShowAll);
  EXPECT_EQ(s.window_mode, WindowMode::kTransparent);
  EXPECT_EQ(s.quality, Quality::kAutoHigh);
  EXPECT_FALSE(s.device_fonts);
  EXPECT_FALSE(s.background.has_value());
  EXPECT_EQ(s.align_x, HorizontalAlign::kCentre);
  EXPECT_EQ(s.align_y, VerticalAlign::kCentre);

  EXPECT_DOUBLE_EQ(player.frame_rate(), 12.0);
  EXPECT_EQ(player.stage(), (swf::Rect{0, 11000, 0, 8000}));
  // Settings carry no background, so the colour shown comes from the movie's own white background
  // tag.
  EXPECT_EQ(player.background(), (swf::Rgba{255, 255, 255, 255}));
  // play is false, so only the sprite's own timeline moves on, from frame 1 to 2.
  player.Advance();
  EXPECT_EQ(SpriteAt(player.root(), 1).current_frame, 2) << "sprites run though the main timeline does not";
}

// Texts match regardless of case, and unknown words fall back to defaults: "Glass", "Great",
// "Zoom" and "X" give transparent, auto-high, show-all and centred. A background needs six hex
// digits with or without '#'. Five digits or a non-hex digit give no colour.
TEST(Player, ReadsStoredTextsLikeTheControl) {
  struct Case {
    std::u16string window_mode, quality, scale, alignment, background;
    WindowMode expected_mode;
    Quality expected_quality;
    ScaleMode expected_scale;
    HorizontalAlign x;
    VerticalAlign y;
    std::optional<swf::Rgba> expected_background;
  };
  const Case cases[] = {
      {u"transparent", u"BEST", u"noborder", u"TL", u"#102030", WindowMode::kTransparent,
       Quality::kBest, ScaleMode::kNoBorder, HorizontalAlign::kLeft, VerticalAlign::kTop,
       swf::Rgba{0x10, 0x20, 0x30, 255}},
      {u"Opaque", u"Low", u"ExactFit", u"RB", u"ffFFff", WindowMode::kOpaque, Quality::kLow,
       ScaleMode::kExactFit, HorizontalAlign::kRight, VerticalAlign::kBottom,
       swf::Rgba{255, 255, 255, 255}},
      {u"Window", u"medium", u"NoScale", u"LRTB", u"#12345", WindowMode::kWindow, Quality::kMedium,
       ScaleMode::kNoScale, HorizontalAlign::kLeft, VerticalAlign::kTop, std::nullopt},
      {u"Glass", u"Great", u"Zoom", u"X", u"#GG0000", WindowMode::kTransparent, Quality::kAutoHigh,
       ScaleMode::kShowAll, HorizontalAlign::kCentre, VerticalAlign::kCentre, std::nullopt},
  };
  for (const Case& c : cases) {
    swf::PlayerSettings stored;
    stored.window_mode = c.window_mode;
    stored.quality = c.quality;
    stored.scale = c.scale;
    stored.alignment = c.alignment;
    stored.background_color = c.background;
    Settings s = SettingsFromStored(stored);
    EXPECT_EQ(s.window_mode, c.expected_mode);
    EXPECT_EQ(s.quality, c.expected_quality);
    EXPECT_EQ(s.scale, c.expected_scale);
    EXPECT_EQ(s.align_x, c.x);
    EXPECT_EQ(s.align_y, c.y);
    EXPECT_EQ(s.background, c.expected_background);
  }
}

TEST(Player, RefusesDamagedInputWithAFormatError) {
  const Bytes movie = SmallMovie();
  swf::StoredState good = swf::MakeStoredState(movie, u"a.swf", u"C:\\");
  const Bytes state = swf::WriteStoredState(good);

  Bytes bad_magic = state;
  // XOR with 0xFF changes byte 8 whatever its value, so the damaged copy can never match.
  bad_magic[8] ^= 0xFF;
  Bytes cut_state(state.begin(), state.end() - 5);
  swf::StoredState not_embedded = good;
  constexpr std::size_t kEmbeddedValue = 11;
  // A well-formed state with value 11 switched off must still be refused, not loaded as an empty
  // player.
  not_embedded.values[kEmbeddedValue].on = false;
  swf::StoredState damaged_movie = good;
  // The state's own framing stays intact; only the embedded movie is three bytes short.
  damaged_movie.movie.resize(movie.size() - 3);

  for (const Bytes& bytes : {bad_magic, cut_state, swf::WriteStoredState(not_embedded),
                             swf::WriteStoredState(damaged_movie), Bytes{}}) {
    EXPECT_THROW(Player::FromStoredState(bytes), swf::FormatError);
  }
  Bytes cut_movie(movie.begin(), movie.end() - 4);
  Bytes wrong_signature = movie;
  wrong_signature[0] = 'C';
  // Five zero bytes carry no valid signature and are too short for a whole movie.
  for (const Bytes& bytes : {cut_movie, wrong_signature, Bytes(5, 0)}) {
    EXPECT_THROW(Player::FromMovie(bytes), swf::FormatError);
  }
}

TEST(Player, ZeroFrameRateStillTicks) {
  swf::Movie movie = MovieOf({}, {{}});
  movie.frame_rate = 0;
  // A zero rate must still map to some positive rate, so ticks keep a finite interval.
  EXPECT_GT(Player::FromMovie(movie).frame_rate(), 0.0);
  movie.frame_rate = 0x0180;  // 1.5 frames a second
  EXPECT_DOUBLE_EQ(Player::FromMovie(movie).frame_rate(), 1.5);
}

}  // namespace
}  // namespace tovra::player
