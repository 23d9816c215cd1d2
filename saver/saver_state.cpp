/*
 * Defines the saver state, the password test over it, and loops that drive the system's cursor
 * display count past a threshold.
 */
#include "saver/code_page.h"
#include "system/system_api.h"

namespace tovra::CodePage {

std::int16_t SaverArmed = 0;
std::int32_t PlatformId = 0;
std::int16_t IgnoreNextMove = 0;
std::int16_t UsePassword = 0;
std::int32_t LastMouseX = 0;
std::int32_t LastMouseY = 0;
std::int32_t PasswordParentWindow = 0;
system::OsVersionInfoA VersionInfo;

bool PasswordTestHolds() {
  // The NT platform gives mask 0, so nothing passes; elsewhere any non-zero UsePassword holds.
  const std::int16_t mask = PlatformId == static_cast<std::int32_t>(system::kPlatformNt) ? 0 : -1;
  return (UsePassword & mask) != 0;
}

namespace {
constexpr std::int32_t kCursorShownAt = 6;
constexpr std::int32_t kCursorHiddenAt = -6;
constexpr std::int32_t kShow = -1;  // the system reads any non-zero value as true
constexpr std::int32_t kHide = 0;
}  // namespace

void ShowCursorFully() {
  // ShowCursor gives the new count: from 0, six calls reach 6.
  while (system::Api().ShowCursor(kShow) < kCursorShownAt) {
  }
}

void HideCursorFully() {
  while (system::Api().ShowCursor(kHide) > kCursorHiddenAt) {
  }
}

}  // namespace tovra::CodePage
