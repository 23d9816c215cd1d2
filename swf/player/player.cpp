#include "swf/player/player.h"

#include "swf/format/reader.h"
#include "swf/format/stored_state.h"
#include "swf/player/draw.h"
#include "swf/player/playback.h"

namespace tovra::player {

namespace {

// The first SetBackgroundColor of the main timeline: movies set it once, in frame 1.
std::optional<swf::Rgba> BackgroundOf(const swf::Movie& movie) {
  for (const swf::Tag& tag : movie.tags) {
    if (const auto* bg = std::get_if<swf::SetBackgroundColor>(&tag.body)) return bg->color;
  }
  return std::nullopt;
}

}  // namespace

struct Player::Loaded {
  explicit Loaded(swf::Movie m, const Settings& settings)
      : movie(std::move(m)),
        dictionary(movie),
        playback(dictionary, settings.play, settings.loop),
        background(BackgroundOf(movie)) {}

  swf::Movie movie;
  Dictionary dictionary;  // points into `movie`
  Playback playback;      // points into `dictionary`
  std::optional<swf::Rgba> background;
};

Player Player::FromStoredState(std::span<const std::uint8_t> bytes) {
  swf::StoredState state = swf::ReadStoredState(bytes);
  swf::PlayerSettings stored = swf::SettingsOf(state);
  // Without its embedded copy the control would read the movie from the path it
  // was designed with, which does not exist on the machine the saver runs on.
  if (!stored.embedded_movie || state.movie.empty()) {
    throw swf::FormatError("the stored state does not embed its movie", 0);
  }
  return FromMovie(state.movie, SettingsFromStored(stored));
}

Player Player::FromMovie(std::span<const std::uint8_t> file, const Settings& settings) {
  return FromMovie(swf::ReadMovie(file), settings);
}

Player Player::FromMovie(swf::Movie movie, const Settings& settings) {
  return Player(std::make_unique<Loaded>(std::move(movie), settings), settings);
}

Player::Player(std::unique_ptr<Loaded> loaded, const Settings& settings)
    : loaded_(std::move(loaded)), settings_(settings) {
  loaded_->playback.Start();
  changed_ = true;
}

Player::Player(Player&&) noexcept = default;
Player& Player::operator=(Player&&) noexcept = default;
Player::~Player() = default;

double Player::frame_rate() const {
  constexpr double kFixed8_8 = 256.0;
  // A zero rate would never tick; authoring tools' default stands in for it.
  constexpr double kDefaultRate = 12.0;
  std::uint16_t rate = loaded_->movie.frame_rate;
  return rate == 0 ? kDefaultRate : rate / kFixed8_8;
}

void Player::Advance() {
  loaded_->playback.Tick();
  changed_ = loaded_->playback.changed();
}

void Player::Draw(raster::PixelBuffer& target) { DrawMovie(*this, draw_cache_, target); }

const swf::Rect& Player::stage() const { return loaded_->movie.frame_size; }

std::optional<swf::Rgba> Player::background() const { return loaded_->background; }

const Dictionary& Player::dictionary() const { return loaded_->dictionary; }
const Timeline& Player::root() const { return loaded_->playback.root(); }

}  // namespace tovra::player
