// The movie control on a window: a child window that plays the program's movie, taken
// from the stored state inside the executable, paced by a timer of its own on the one
// UI thread. Without a usable stored state it is a plain area in the window's colour.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "forms/layout.h"
#include "forms/movie_host_pixels.h"
#include "swf/player/player.h"
#include "swf/raster/pixel.h"

namespace tovra::forms {

// The class name by which a window layout asks for the movie control.
inline constexpr std::u16string_view kMovieControlClass =
    u"ShockwaveFlashObjectsCtl.ShockwaveFlash";

class MovieHost {
 public:
  // `window` is the control's child window; `back` the colour of the window beneath,
  // which shows through the movie's transparent parts.
  MovieHost(HWND window, Colour back);
  ~MovieHost();
  MovieHost(const MovieHost&) = delete;
  MovieHost& operator=(const MovieHost&) = delete;

  // The host of a control window; null for any other window.
  static MovieHost* Of(HWND window);

  // The control's window has been shown: the movie plays from now on.
  void Start();
  // The control's size in pixels changed (also its first size).
  void Resize(int width, int height);
  void TimerElapsed();
  // Presents the latest picture on the window's device context.
  void Paint(HDC dc, const RECT& area);
  // Fills the control's area with the window's colour until there is a picture.
  bool EraseBackground(HDC dc);
  void WindowDestroyed();

 private:
  void Render();
  void FreePicture();
  void StopPlaying();
  double SecondsSinceStart() const;
  void ScheduleTick(std::uint32_t wait_milliseconds);

  HWND window_;
  Colour back_;
  std::optional<player::Player> player_;
  raster::PixelBuffer frame_;  // kept between frames: drawing allocates nothing new
  HDC picture_dc_ = nullptr;
  HBITMAP picture_ = nullptr;
  HGDIOBJ picture_dc_default_ = nullptr;
  DibPixel* picture_bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool playing_ = false;
  LARGE_INTEGER clock_start_{};
  LARGE_INTEGER clock_frequency_{};
  std::int64_t ticks_counted_ = 0;
};

}  // namespace tovra::forms
