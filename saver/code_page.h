// The start-up module: the request dispatch, the saver state shared by the module's
// procedures and the full-screen window's handlers, and the system queries.
#pragma once

#include <cstdint>
#include <string>

#include "system/system_types.h"

namespace tovra::CodePage {

// Flags are 16-bit: -1 for true, 0 for false.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// How far, in twips, the pointer may move on an axis without closing the saver.
inline constexpr std::int16_t MoveTolerance = 20;

// The saver state: all 0 at start, never reset.
extern std::int16_t SaverArmed;
extern std::int32_t PlatformId;
extern std::int16_t IgnoreNextMove;
extern std::int16_t UsePassword;
// The last recorded pointer position on MainForm, in twips. Wider than 16 bits so
// that screens beyond 32767 twips (2184 pixels at 96 dots per inch) keep the same
// sensitivity to a move all the way across.
extern std::int32_t LastMouseX;
extern std::int32_t LastMouseY;
extern std::int32_t PasswordParentWindow;
extern system::OsVersionInfoA VersionInfo;

// A password is asked for (and the system told that a saver runs) when the user's
// setting is non-zero and the system is not of the NT family.
bool PasswordTestHolds();

// The system's cursor display count: raised until it reaches 6 or more, lowered until
// it reaches -6 or less; each makes at least one call.
void ShowCursorFully();
void HideCursorFully();

void Main();
std::int16_t WindowTitleAbsent(const std::u16string& title);
std::u16string ReadRegistryText(std::uint32_t root_key, const std::u16string& sub_key,
                                const std::u16string& value_name);
void ReadPlatformId();
void StartSaver();

}  // namespace tovra::CodePage
