// Where the end-to-end tests find the rig and the builds (set by tests/e2e/CMakeLists.txt).
#pragma once

#include <filesystem>

namespace tovra::e2e {

inline const std::filesystem::path kRigScripts = TOVRA_E2E_RIG_SCRIPTS;
inline const std::filesystem::path kRigState = TOVRA_E2E_RIG_STATE;
inline const std::filesystem::path kWin64Dir = TOVRA_E2E_WIN64_DIR;
inline const std::filesystem::path kWin32Dir = TOVRA_E2E_WIN32_DIR;

inline std::filesystem::path Win64Scr() { return kWin64Dir / "Tovra.scr"; }
inline std::filesystem::path Win32Scr() { return kWin32Dir / "Tovra.scr"; }
// The Windows-side helpers that the x64 build makes for these tests.
inline std::filesystem::path DriverExe() { return kWin64Dir / "e2e" / "tovra_e2e_driver.exe"; }
inline std::filesystem::path MprRecorderDll() { return kWin64Dir / "e2e" / "mpr.dll"; }
inline std::filesystem::path CodePageExe() {
  return kWin64Dir / "e2e" / "tovra_e2e_code_page.exe";
}

}  // namespace tovra::e2e
