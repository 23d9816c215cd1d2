/*
 * Each call of the scripted system first logs one line through Record, naming the call and its
 * arguments, and then answers from the fields the test set up. Opened registry keys get increasing
 * handle numbers and are kept with their root and path until closed. A later query finds its
 * values through that handle, and closing an unknown handle fails.
 */
#include "system/scripted_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tovra::system {
namespace {

// Null strings are logged as "null". The same text is used for registry lookups, so a null path or
// value name matches one stored under that word.
std::string Text(const char* text) { return text ? text : "null"; }
// Root keys and access masks are logged as upper-case hex without a prefix; eight digits fit
// easily in the buffer.
std::string Hex(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", value);
  return buffer;
}
std::string Number(std::int64_t value) { return std::to_string(value); }
std::string Handle(WindowHandle window) {
  return Number(static_cast<std::int64_t>(static_cast<std::intptr_t>(window)));
}

}  // namespace

// The shared log gets a copy before the line is moved into calls; the other order would push an
// emptied string.
void ScriptedSystem::Record(std::string line) {
  if (shared_log) shared_log->push_back(line);
  calls.push_back(std::move(line));
}

WindowHandle ScriptedSystem::FindWindowA(const char* class_name, const char* title) {
  // Only the title decides the result; the class name is just logged. A null title never finds a
  // window, and a found one is always handle 1.
  const bool found = title && window_titles.count(title);
  Record("FindWindowA(" + Text(class_name) + ", " + Text(title) + ")");
  return found ? 1 : 0;
}

std::int32_t ScriptedSystem::SetWindowPos(WindowHandle window, WindowHandle insert_after,
                                          std::int32_t x, std::int32_t y, std::int32_t cx,
                                          std::int32_t cy, std::uint32_t flags) {
  Record("SetWindowPos(" + Handle(window) + ", " + Handle(insert_after) + ", " + Number(x) +
         ", " + Number(y) + ", " + Number(cx) + ", " + Number(cy) + ", " + Number(flags) + ")");
  return 1;
}

std::int32_t ScriptedSystem::ShowCursor(std::int32_t show) {
  // Nonzero counts up and zero counts down, and the new count is returned: from 0, ShowCursor(0)
  // logs "-> -1" and returns -1.
  cursor_count += show ? 1 : -1;
  Record("ShowCursor(" + Number(show) + ") -> " + Number(cursor_count));
  return cursor_count;
}

std::int32_t ScriptedSystem::SystemParametersInfoA(std::uint32_t action, std::uint32_t param,
                                                   void* value, std::uint32_t win_ini) {
  std::string pointed = "null";
  // The first four bytes behind value are read as an unsigned number and logged as "&n", so a
  // non-null value must point to at least four bytes.
  if (value) {
    std::uint32_t held = 0;
    std::memcpy(&held, value, sizeof held);
    pointed = "&";
    pointed += Number(held);
  }
  Record("SystemParametersInfoA(" + Number(action) + ", " + Number(param) + ", " + pointed + ", " +
         Number(win_ini) + ")");
  return 1;
}

std::int32_t ScriptedSystem::GetWindowRect(WindowHandle window, WindowRect* rect) {
  Record("GetWindowRect(" + Handle(window) + ")");
  auto found = window_rects.find(window);
  // An unknown window gives 0 and leaves rect untouched.
  if (found == window_rects.end()) return 0;
  *rect = found->second;
  return 1;
}

WindowHandle ScriptedSystem::SetParent(WindowHandle child, WindowHandle new_parent) {
  Record("SetParent(" + Handle(child) + ", " + Handle(new_parent) + ")");
  return 0;
}

std::int32_t ScriptedSystem::GetVersionExA(OsVersionInfoA* info) {
  // The record is copied before anything is written to it, so the test sees what the caller
  // passed. A wrong size gives 0 with no fields filled; otherwise the version is 4.0 on the NT
  // platform id and 4.10 on any other.
  version_requests.push_back(*info);
  Record("GetVersionExA(" + Number(info->dwOSVersionInfoSize) + ")");
  if (info->dwOSVersionInfoSize != kOsVersionInfoASize) return 0;
  info->dwMajorVersion = 4;
  info->dwMinorVersion = platform_id == kPlatformNt ? 0 : 10;
  info->dwPlatformId = platform_id;
  return 1;
}

std::int32_t ScriptedSystem::RegOpenKeyExA(std::uint32_t root_key, const char* sub_key,
                                           std::uint32_t options, std::uint32_t access,
                                           RegistryKey* opened) {
  Record("RegOpenKeyExA(" + Hex(root_key) + ", " + Text(sub_key) + ", " + Number(options) + ", " +
         Hex(access) + ")");
  // A scripted status wins even over keys that exist, and no handle is written.
  if (open_status) return *open_status;
  if (!registry.count({root_key, Text(sub_key)})) return kErrorFileNotFound;
  *opened = next_key_++;
  open_keys_[*opened] = {root_key, Text(sub_key)};
  return kErrorSuccess;
}

std::int32_t ScriptedSystem::RegQueryValueExA(RegistryKey key, const char* value_name,
                                              std::uint32_t* reserved, std::uint32_t* type,
                                              std::uint8_t* data, std::uint32_t* byte_count) {
  Record("RegQueryValueExA(key" + Number(static_cast<std::int64_t>(key)) + ", " +
         Text(value_name) + ", " + (reserved ? "reserved" : "null") + ", " +
         Number(byte_count ? *byte_count : 0) + ")");
  auto found = open_keys_.find(key);
  if (found == open_keys_.end()) return kErrorInvalidFunction;
  // If the test erased the key after it was opened, this creates an empty entry, and the lookup
  // then reports not found.
  const auto& values = registry[found->second];
  auto value = values.find(Text(value_name));
  if (value == values.end()) return kErrorFileNotFound;
  const auto size = static_cast<std::uint32_t>(value->second.data.size());
  if (type) *type = value->second.type;
  // Only a data buffer that is too small fails. With 8 bytes stored and *byte_count 4, the count
  // becomes 8 and nothing is copied. Without a buffer, the size is reported with success.
  if (data && byte_count && size > *byte_count) {
    *byte_count = size;
    return kErrorMoreData;
  }
  if (data) std::copy(value->second.data.begin(), value->second.data.end(), data);
  if (byte_count) *byte_count = size;
  return kErrorSuccess;
}

std::int32_t ScriptedSystem::RegCloseKey(RegistryKey key) {
  Record("RegCloseKey(key" + Number(static_cast<std::int64_t>(key)) + ")");
  // A second close of the same handle finds nothing to erase and fails.
  return open_keys_.erase(key) ? kErrorSuccess : kErrorInvalidFunction;
}

std::optional<std::int32_t> ScriptedSystem::VerifyScreenSavePwd(WindowHandle window) {
  Record("VerifyScreenSavePwd(" + Handle(window) + ")");
  // No value stands for the password service being absent. Scripted answers are used once each, in
  // order; when none are left, the dialog reports 1.
  if (!has_password_cpl) return std::nullopt;
  if (password_answers.empty()) return 1;
  const std::int32_t answer = password_answers.front();
  password_answers.pop_front();
  return answer;
}

std::optional<std::uint32_t> ScriptedSystem::PwdChangePasswordA(const char* provider,
                                                                WindowHandle parent,
                                                                std::uint32_t reserved1,
                                                                std::uint32_t reserved2) {
  Record("PwdChangePasswordA(" + Text(provider) + ", " + Handle(parent) + ", " +
         Number(reserved1) + ", " + Number(reserved2) + ")");
  if (!has_password_change) return std::nullopt;
  return 0;
}

// Off Windows nothing real lies behind the seam: a silent stand-in keeps tools and
// tests that forget to install their own from touching anything.
#ifndef _WIN32
SystemApi& DefaultApi() {
  // Created on first use and shared by every caller in the process, so its log grows across all of
  // them.
  static ScriptedSystem system;
  return system;
}
#endif

}  // namespace tovra::system
