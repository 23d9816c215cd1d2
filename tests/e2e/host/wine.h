// Windows programs run under wine64 on the rig's virtual display, in the rig's prefix
// (both made by tests/e2e/rig/up, once per test run).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace tovra::e2e {

inline const std::filesystem::path kWineLoader = "/usr/lib/wine/wine64";

struct WineResult {
  bool ended = false;  // false: still running at the timeout, and ended by us
  int exit_code = -1;
  std::string output;
  std::string errors;
  Milliseconds elapsed{0};
  std::string Describe() const;  // for failure messages
};

class Wine {
 public:
  // The rig the tests share; throws std::runtime_error saying what is missing.
  static const Wine& Get();

  const std::string& display() const { return display_; }
  const std::filesystem::path& prefix() const { return prefix_; }

  // `dll_overrides` is added to the rig's own WINEDLLOVERRIDES (e.g. "mpr=n,b").
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv,
                                      const std::string& dll_overrides = "") const;
  // Runs to the end; a program still running at the timeout is ended.
  WineResult Run(const std::vector<std::string>& argv, Milliseconds timeout,
                 const std::string& dll_overrides = "") const;

  // Applies registry changes in .reg syntax (without the header line), e.g.
  //   [HKEY_CURRENT_USER\Software\Wine]
  //   "Version"="win98"
  // Throws std::runtime_error when regedit fails.
  void ImportRegistry(const std::string& lines) const;

 private:
  Wine(std::string display, std::filesystem::path prefix);
  std::filesystem::path NextOutputFile() const;

  std::string display_;
  std::filesystem::path prefix_;
};

// Z:\... as Wine's programs see a path of this machine.
std::string WindowsPath(const std::filesystem::path& path);

// Sets the Windows version Wine reports (e.g. "win98": platform id 1) for the life of
// this object, then returns to Wine's default.
class ScopedWindowsVersion {
 public:
  explicit ScopedWindowsVersion(const std::string& version);
  ~ScopedWindowsVersion();
  ScopedWindowsVersion(const ScopedWindowsVersion&) = delete;
  ScopedWindowsVersion& operator=(const ScopedWindowsVersion&) = delete;
};

}  // namespace tovra::e2e
