// Plain records and numbers that cross the seam to the operating system. They keep
// the byte layout the system expects on both Windows targets, so the same record can
// be handed to the system as it stands.
#pragma once

#include <cstdint>

namespace tovra::system {

// Window handles and registry keys travel as unsigned integers wide enough for a
// pointer; handles that come from a command line are 32-bit numbers on both targets
// and are widened by HandleFromCommandLine.
using WindowHandle = std::uintptr_t;
using RegistryKey = std::uintptr_t;

// The system's handles are 32-bit values even on 64-bit Windows, which widens them
// with a sign: -1 becomes all ones, not 0xFFFFFFFF.
inline WindowHandle HandleFromCommandLine(std::int32_t value) {
  return static_cast<WindowHandle>(static_cast<std::intptr_t>(value));
}

// The version record in its ANSI form, as GetVersionExA fills it.
struct OsVersionInfoA {
  std::uint32_t dwOSVersionInfoSize = 0;
  std::uint32_t dwMajorVersion = 0;
  std::uint32_t dwMinorVersion = 0;
  std::uint32_t dwBuildNumber = 0;
  std::uint32_t dwPlatformId = 0;
  char szCSDVersion[128] = {};
};
static_assert(sizeof(OsVersionInfoA) == 148, "the system checks this size");
constexpr std::uint32_t kOsVersionInfoASize = sizeof(OsVersionInfoA);
constexpr std::uint32_t kPlatformNt = 2;

struct WindowRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
static_assert(sizeof(WindowRect) == 16, "same layout as the system's RECT");

// Predefined registry roots, as 32-bit values.
constexpr std::uint32_t kHkeyClassesRoot = 0x80000000;
constexpr std::uint32_t kHkeyCurrentUser = 0x80000001;
constexpr std::uint32_t kHkeyDynData = 0x80000006;

constexpr std::uint32_t kKeyRead = 0x20019;
constexpr std::uint32_t kRegDword = 4;
constexpr std::int32_t kErrorSuccess = 0;
constexpr std::int32_t kErrorFileNotFound = 2;
constexpr std::int32_t kErrorInvalidFunction = 1;
constexpr std::int32_t kErrorMoreData = 234;

constexpr std::uint32_t kSpiSetScreenSaverRunning = 97;

constexpr std::uintptr_t kHwndTopmost = static_cast<std::uintptr_t>(-1);
constexpr std::uint32_t kSwpNoSize = 0x0001;
constexpr std::uint32_t kSwpNoMove = 0x0002;

}  // namespace tovra::system
