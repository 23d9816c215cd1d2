// The one seam through which the program reaches the operating system's functions.
// On Windows each function is bound by library and name at its first call; the unit
// tests install a scripted stand-in that records every call.
#pragma once

#include <cstdint>
#include <optional>

#include "system/system_types.h"

namespace tovra::system {

class SystemApi {
 public:
  virtual ~SystemApi() = default;

  // user32
  virtual WindowHandle FindWindowA(const char* class_name, const char* title) = 0;
  virtual std::int32_t SetWindowPos(WindowHandle window, WindowHandle insert_after,
                                    std::int32_t x, std::int32_t y, std::int32_t cx,
                                    std::int32_t cy, std::uint32_t flags) = 0;
  virtual std::int32_t ShowCursor(std::int32_t show) = 0;
  virtual std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param,
                                             void* value, std::uint32_t win_ini) = 0;
  virtual std::int32_t GetWindowRect(WindowHandle window, WindowRect* rect) = 0;
  virtual WindowHandle SetParent(WindowHandle child, WindowHandle new_parent) = 0;

  // kernel32
  virtual std::int32_t GetVersionExA(OsVersionInfoA* info) = 0;

  // advapi32: the root key is the 32-bit value of a predefined key.
  virtual std::int32_t RegOpenKeyExA(std::uint32_t root_key, const char* sub_key,
                                     std::uint32_t options, std::uint32_t access,
                                     RegistryKey* opened) = 0;
  virtual std::int32_t RegQueryValueExA(RegistryKey key, const char* value_name,
                                        std::uint32_t* reserved, std::uint32_t* type,
                                        std::uint8_t* data, std::uint32_t* byte_count) = 0;
  virtual std::int32_t RegCloseKey(RegistryKey key) = 0;

  // password.cpl and mpr exist only on some systems: an empty result says the
  // library or its entry could not be bound, and nothing was called.
  virtual std::optional<std::int32_t> VerifyScreenSavePwd(WindowHandle window) = 0;
  virtual std::optional<std::uint32_t> PwdChangePasswordA(const char* provider,
                                                          WindowHandle parent,
                                                          std::uint32_t reserved1,
                                                          std::uint32_t reserved2) = 0;
};

// The seam in use: the real system on Windows unless a stand-in is installed.
SystemApi& Api();

// Installs a stand-in for as long as this object lives.
class ScopedApi {
 public:
  explicit ScopedApi(SystemApi& api);
  ~ScopedApi();
  ScopedApi(const ScopedApi&) = delete;
  ScopedApi& operator=(const ScopedApi&) = delete;

 private:
  SystemApi* previous_;
};

}  // namespace tovra::system
