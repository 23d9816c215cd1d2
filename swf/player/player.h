// The movie player a host embeds: load a movie, advance it one tick at a time
// at its frame rate, draw it into a pixel buffer.
//
// Tick order: every playing timeline of the display tree advances one frame,
// then the queued frame actions run, then the host draws. Right after loading,
// the main timeline has executed its frame 1 and its actions have run: that is
// the first image shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "swf/format/types.h"
#include "swf/player/dictionary.h"
#include "swf/player/display_list.h"
#include "swf/player/settings.h"
#include "swf/raster/pixel.h"

namespace tovra::player {

struct DrawCache;  // the drawing code's per-character cache, built at the first Draw

class Player {
 public:
  // The movie control's stored state as the window layout holds it: the 4 bytes
  // carried ahead, the stream's byte count, then the stream. Settings come from
  // its typed values. Throws swf::FormatError for a damaged state or movie.
  static Player FromStoredState(std::span<const std::uint8_t> bytes);
  // A plain SWF file, played with the default Settings.
  static Player FromMovie(std::span<const std::uint8_t> file,
                          const Settings& settings = Settings{});
  // A movie already read (tools and tests that build movies in memory).
  static Player FromMovie(swf::Movie movie, const Settings& settings = Settings{});

  Player(Player&&) noexcept;
  Player& operator=(Player&&) noexcept;
  ~Player();

  // Frames per second from the header (8.8 fixed point); never zero.
  double frame_rate() const;

  // One tick: advance every playing timeline, then run the queued actions.
  void Advance();
  // Whether the last Advance (or the load) changed anything that would be drawn.
  bool changed() const { return changed_; }

  // Draws the display tree into `target` (its whole size is the player's box).
  // The body is the drawing code's: it calls
  //   void DrawMovie(const Player&, std::shared_ptr<DrawCache>& cache, raster::PixelBuffer&)
  // from draw.h, which builds `cache` at its first call and keeps it up to date.
  void Draw(raster::PixelBuffer& target);

  const Settings& settings() const { return settings_; }
  const swf::Rect& stage() const;                     // the header's frame size, twips
  std::optional<swf::Rgba> background() const;       // SetBackgroundColor, if any
  const Dictionary& dictionary() const;
  const Timeline& root() const;

 private:
  struct Loaded;
  Player(std::unique_ptr<Loaded> loaded, const Settings& settings);

  std::unique_ptr<Loaded> loaded_;
  Settings settings_;
  bool changed_ = true;
  std::shared_ptr<DrawCache> draw_cache_;
};

}  // namespace tovra::player
