// The real system behind the seam. Every function is looked up by library and name
// at its first call and called through a pointer type declared WINAPI: on x86 the
// callee pops its arguments, and a pointer of the wrong convention would unbalance
// the stack there while x64 would never show it.
#include <windows.h>

#include "system/system_api.h"

namespace tovra::system {
namespace {

static_assert(sizeof(OSVERSIONINFOA) == 148);
static_assert(sizeof(OsVersionInfoA) == sizeof(OSVERSIONINFOA));
static_assert(sizeof(WindowRect) == sizeof(RECT));
static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
static_assert(sizeof(LONG) == sizeof(std::int32_t));

template <typename Fn>
class Bound {
 public:
  Bound(const char* library, const char* name) : library_(library), name_(name) {}

  // Empty when the library or its entry is missing; asked once only.
  Fn Get() {
    if (!tried_) {
      tried_ = true;
      // A missing library must fail quietly: older systems otherwise show a box.
      const UINT previous_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
      HMODULE module = LoadLibraryA(library_);
      SetErrorMode(previous_mode);
      if (module) {
        // Through the one function type that converts to every other without a
        // warning: the entry's real type is the one Fn declares.
        auto any = reinterpret_cast<void (*)()>(GetProcAddress(module, name_));
        function_ = reinterpret_cast<Fn>(any);
      }
    }
    return function_;
  }

 private:
  const char* library_;
  const char* name_;
  bool tried_ = false;
  Fn function_ = nullptr;
};

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// Predefined keys are 32-bit values that 64-bit Windows widens with their sign.
HKEY RootKey(std::uint32_t root_key) {
  return reinterpret_cast<HKEY>(
      static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(root_key))));
}

class Win32System final : public SystemApi {
 public:
  WindowHandle FindWindowA(const char* class_name, const char* title) override {
    auto fn = find_window_.Get();
    return fn ? FromHwnd(fn(class_name, title)) : 0;
  }
  std::int32_t SetWindowPos(WindowHandle window, WindowHandle insert_after, std::int32_t x,
                            std::int32_t y, std::int32_t cx, std::int32_t cy,
                            std::uint32_t flags) override {
    auto fn = set_window_pos_.Get();
    return fn ? fn(ToHwnd(window), ToHwnd(insert_after), x, y, cx, cy, flags) : 0;
  }
  std::int32_t ShowCursor(std::int32_t show) override {
    auto fn = show_cursor_.Get();
    // Without the function the loops that count towards a bound must still end.
    return fn ? fn(show) : (show ? kShowCursorCeiling : -kShowCursorCeiling);
  }
  std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t param, void* value,
                                     std::uint32_t win_ini) override {
    auto fn = system_parameters_info_.Get();
    return fn ? fn(action, param, value, win_ini) : 0;
  }
  std::int32_t GetWindowRect(WindowHandle window, WindowRect* rect) override {
    auto fn = get_window_rect_.Get();
    return fn ? fn(ToHwnd(window), reinterpret_cast<RECT*>(rect)) : 0;
  }
  WindowHandle SetParent(WindowHandle child, WindowHandle new_parent) override {
    auto fn = set_parent_.Get();
    return fn ? FromHwnd(fn(ToHwnd(child), ToHwnd(new_parent))) : 0;
  }
  std::int32_t GetVersionExA(OsVersionInfoA* info) override {
    auto fn = get_version_ex_.Get();
    return fn ? fn(reinterpret_cast<OSVERSIONINFOA*>(info)) : 0;
  }
  std::int32_t RegOpenKeyExA(std::uint32_t root_key, const char* sub_key, std::uint32_t options,
                             std::uint32_t access, RegistryKey* opened) override {
    auto fn = reg_open_key_ex_.Get();
    if (!fn) return kErrorInvalidFunction;
    HKEY key = nullptr;
    const LONG status = fn(RootKey(root_key), sub_key, options, access, &key);
    *opened = reinterpret_cast<RegistryKey>(key);
    return status;
  }
  std::int32_t RegQueryValueExA(RegistryKey key, const char* value_name, std::uint32_t* reserved,
                                std::uint32_t* type, std::uint8_t* data,
                                std::uint32_t* byte_count) override {
    auto fn = reg_query_value_ex_.Get();
    if (!fn) return kErrorInvalidFunction;
    return fn(reinterpret_cast<HKEY>(key), value_name, reinterpret_cast<DWORD*>(reserved),
              reinterpret_cast<DWORD*>(type), data, reinterpret_cast<DWORD*>(byte_count));
  }
  std::int32_t RegCloseKey(RegistryKey key) override {
    auto fn = reg_close_key_.Get();
    return fn ? fn(reinterpret_cast<HKEY>(key)) : kErrorInvalidFunction;
  }
  std::optional<std::int32_t> VerifyScreenSavePwd(WindowHandle window) override {
    auto fn = verify_screen_save_pwd_.Get();
    if (!fn) return std::nullopt;
    return fn(ToHwnd(window));
  }
  std::optional<std::uint32_t> PwdChangePasswordA(const char* provider, WindowHandle parent,
                                                  std::uint32_t reserved1,
                                                  std::uint32_t reserved2) override {
    auto fn = pwd_change_password_.Get();
    if (!fn) return std::nullopt;
    return fn(provider, ToHwnd(parent), reserved1, reserved2);
  }

 private:
  static constexpr std::int32_t kShowCursorCeiling = 1000;

  Bound<HWND(WINAPI*)(LPCSTR, LPCSTR)> find_window_{"user32", "FindWindowA"};
  Bound<BOOL(WINAPI*)(HWND, HWND, int, int, int, int, UINT)> set_window_pos_{"user32",
                                                                             "SetWindowPos"};
  Bound<int(WINAPI*)(BOOL)> show_cursor_{"user32", "ShowCursor"};
  Bound<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT)> system_parameters_info_{
      "user32", "SystemParametersInfoA"};
  Bound<BOOL(WINAPI*)(HWND, RECT*)> get_window_rect_{"user32", "GetWindowRect"};
  Bound<HWND(WINAPI*)(HWND, HWND)> set_parent_{"user32", "SetParent"};
  Bound<BOOL(WINAPI*)(OSVERSIONINFOA*)> get_version_ex_{"kernel32", "GetVersionExA"};
  Bound<LONG(WINAPI*)(HKEY, LPCSTR, DWORD, REGSAM, HKEY*)> reg_open_key_ex_{"advapi32",
                                                                            "RegOpenKeyExA"};
  Bound<LONG(WINAPI*)(HKEY, LPCSTR, DWORD*, DWORD*, BYTE*, DWORD*)> reg_query_value_ex_{
      "advapi32", "RegQueryValueExA"};
  Bound<LONG(WINAPI*)(HKEY)> reg_close_key_{"advapi32", "RegCloseKey"};
  Bound<BOOL(WINAPI*)(HWND)> verify_screen_save_pwd_{"password.cpl", "VerifyScreenSavePwd"};
  Bound<DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD)> pwd_change_password_{"mpr",
                                                                         "PwdChangePasswordA"};
};

}  // namespace

SystemApi& DefaultApi() {
  static Win32System system;
  return system;
}

}  // namespace tovra::system
