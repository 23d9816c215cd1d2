#include "forms/win32_movie_host.h"

#include <exception>
#include <span>

#include "forms/movie_host_pacing.h"

namespace tovra::forms {
namespace {

// The resource that carries the control's stored state, movie included.
constexpr char kStoredStateResource[] = "SWFLASH";
constexpr UINT_PTR kTickTimer = 1;
constexpr WORD kDibBitsPerPixel = 32;
// The player's pixels go to the DIB word for word.
static_assert(sizeof(DibPixel) * 8 == kDibBitsPerPixel &&
              sizeof(raster::Pixel) == sizeof(DibPixel));

// The stored state inside this executable; empty when there is none.
std::span<const std::uint8_t> StoredState() {
  HRSRC found = FindResourceA(nullptr, kStoredStateResource, reinterpret_cast<LPCSTR>(RT_RCDATA));
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), size};
}

}  // namespace

MovieHost::MovieHost(HWND window, Colour back) : window_(window), back_(back) {
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  QueryPerformanceFrequency(&clock_frequency_);
  const auto state = StoredState();
  if (state.empty()) return;
  try {
    player_.emplace(player::Player::FromStoredState(state));
  } catch (const std::exception&) {
    // A damaged movie (or no memory for it) leaves the control empty; the saver runs on.
    player_.reset();
  }
}

MovieHost::~MovieHost() {
  if (window_) {
    KillTimer(window_, kTickTimer);
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  }
  FreePicture();
}

MovieHost* MovieHost::Of(HWND window) {
  return reinterpret_cast<MovieHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void MovieHost::Start() {
  if (playing_ || !player_ || !window_) return;
  playing_ = true;
  ticks_counted_ = 0;
  QueryPerformanceCounter(&clock_start_);
  ScheduleTick(PlanTicks(0.0, player_->frame_rate(), 0).wait_milliseconds);
}

void MovieHost::Resize(int width, int height) {
  if (width == width_ && height == height_ && (picture_ || !player_)) return;
  FreePicture();
  width_ = width;
  height_ = height;
  if (!player_ || width <= 0 || height <= 0) return;

  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // rows top to bottom, as the player draws them
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = kDibBitsPerPixel;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  picture_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  picture_dc_ = CreateCompatibleDC(nullptr);
  if (!picture_ || !bits || !picture_dc_) {
    FreePicture();
    return;
  }
  picture_bits_ = static_cast<DibPixel*>(bits);
  picture_dc_default_ = SelectObject(picture_dc_, picture_);
  try {
    frame_ = raster::PixelBuffer(width, height);
  } catch (const std::exception&) {
    FreePicture();
    return;
  }
  Render();
}

void MovieHost::TimerElapsed() {
  if (!playing_ || !player_) {
    StopPlaying();
    return;
  }
  const TickPlan plan = PlanTicks(SecondsSinceStart(), player_->frame_rate(), ticks_counted_);
  ticks_counted_ = plan.ticks_counted;
  bool changed = false;
  try {
    for (int tick = 0; tick < plan.ticks; ++tick) {
      player_->Advance();
      changed = changed || player_->changed();
    }
  } catch (const std::exception&) {
    // A movie that breaks while playing is put away; the window's colour shows instead.
    player_.reset();
    FreePicture();
    StopPlaying();
    InvalidateRect(window_, nullptr, TRUE);
    return;
  }
  if (changed) Render();
  ScheduleTick(plan.wait_milliseconds);
}

void MovieHost::Paint(HDC dc, const RECT& area) {
  if (!picture_dc_) return;
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, picture_dc_,
         area.left, area.top, SRCCOPY);
}

bool MovieHost::EraseBackground(HDC dc) {
  if (picture_dc_) return true;  // the picture covers the whole control
  RECT area;
  GetClientRect(window_, &area);
  SetDCBrushColor(dc, RGB(back_.red, back_.green, back_.blue));
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  return true;
}

void MovieHost::WindowDestroyed() {
  StopPlaying();
  window_ = nullptr;
}

void MovieHost::Render() {
  if (!player_ || !picture_bits_ || !frame_.Usable()) return;
  try {
    player_->Draw(frame_);
  } catch (const std::exception&) {
    player_.reset();
    FreePicture();
    StopPlaying();
    if (window_) InvalidateRect(window_, nullptr, TRUE);
    return;
  }
  GdiFlush();  // GDI may still be reading the bits for an earlier copy
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  ComposeOver(frame_.pixels, back_, {picture_bits_, count});
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void MovieHost::FreePicture() {
  if (picture_dc_) {
    if (picture_dc_default_) SelectObject(picture_dc_, picture_dc_default_);
    DeleteDC(picture_dc_);
  }
  if (picture_) DeleteObject(picture_);
  picture_dc_ = nullptr;
  picture_ = nullptr;
  picture_dc_default_ = nullptr;
  picture_bits_ = nullptr;
}

void MovieHost::StopPlaying() {
  playing_ = false;
  if (window_) KillTimer(window_, kTickTimer);
}

double MovieHost::SecondsSinceStart() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (clock_frequency_.QuadPart <= 0) return 0.0;
  return static_cast<double>(now.QuadPart - clock_start_.QuadPart) /
         static_cast<double>(clock_frequency_.QuadPart);
}

void MovieHost::ScheduleTick(std::uint32_t wait_milliseconds) {
  // Setting the timer again replaces it: each tick is scheduled for when it is due.
  if (window_) SetTimer(window_, kTickTimer, wait_milliseconds, nullptr);
}

}  // namespace tovra::forms
