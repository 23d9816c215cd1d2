// A stand-in for the operating system in unit tests: every call is written to a log
// in order, and the answers come from what the test scripted (windows that exist, a
// cursor display count, a registry, a platform id, the password services).
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "system/system_api.h"

namespace tovra::system {

struct RegistryValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

class ScriptedSystem final : public SystemApi {
 public:
  // What the test scripts.
  std::set<std::string> window_titles;  // top-level windows that FindWindowA finds
  std::int32_t cursor_count = 0;
  std::uint32_t platform_id = kPlatformNt;
  // Keys by root and path; a key that is absent fails to open with "not found".
  std::map<std::pair<std::uint32_t, std::string>, std::map<std::string, RegistryValue>> registry;
  std::optional<std::int32_t> open_status;  // when set, every open fails with it
  std::map<WindowHandle, WindowRect> window_rects;
  bool has_password_cpl = true;
  std::deque<std::int32_t> password_answers;  // one per dialog; accepted when none is left
  bool has_password_change = true;

  // What the test reads: one line per call, e.g. "ShowCursor(0) -> -1". When
  // shared_log is set the lines go there as well, so that a test can see the
  // system's calls in order with other logged steps.
  std::vector<std::string> calls;
  std::vector<std::string>* shared_log = nullptr;
  std::vector<OsVersionInfoA> version_requests;  // the record as each call found it

  std::size_t OpenKeyCount() const { return open_keys_.size(); }

  void SetValue(std::uint32_t root, const std::string& path, const std::string& name,
                RegistryValue value) {
    registry[{root, path}][name] = std::move(value);
  }

  WindowHandle FindWindowA(const char* class_name, const char* title) override;
  std::int32_t SetWindowPos(WindowHandle window, WindowHandle insert_after, std::int32_t x,
                            std::int32_t y, std::int32_t cx, std::int32_t cy,
                            std::uint32_t flags) override;
  std::int32_t ShowCursor(std::int32_t show) override;
  std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param, void* value,
                                     std::uint32_t win_ini) override;
  std::int32_t GetWindowRect(WindowHandle window, WindowRect* rect) override;
  WindowHandle SetParent(WindowHandle child, WindowHandle new_parent) override;
  std::int32_t GetVersionExA(OsVersionInfoA* info) override;
  std::int32_t RegOpenKeyExA(std::uint32_t root_key, const char* sub_key, std::uint32_t options,
                             std::uint32_t access, RegistryKey* opened) override;
  std::int32_t RegQueryValueExA(RegistryKey key, const char* value_name, std::uint32_t* reserved,
                                std::uint32_t* type, std::uint8_t* data,
                                std::uint32_t* byte_count) override;
  std::int32_t RegCloseKey(RegistryKey key) override;
  std::optional<std::int32_t> VerifyScreenSavePwd(WindowHandle window) override;
  std::optional<std::uint32_t> PwdChangePasswordA(const char* provider, WindowHandle parent,
                                                  std::uint32_t reserved1,
                                                  std::uint32_t reserved2) override;

 private:
  void Record(std::string line);

  std::map<RegistryKey, std::pair<std::uint32_t, std::string>> open_keys_;
  RegistryKey next_key_ = 1;
};

}  // namespace tovra::system
