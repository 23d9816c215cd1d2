#include <array>
#include <cstdio>

#include "saver/code_page.h"
#include "system/ansi_text.h"
#include "system/system_api.h"

namespace tovra::CodePage {
namespace {

// Values longer than this cannot be read: a text of at most 254 characters and its
// terminator fits.
constexpr std::uint32_t kValueBufferSize = 255;
constexpr std::uint8_t kBufferFill = 0x20;

// A 32-bit number as the decimal text the cut below expects: at least three digits.
// The number passes through single precision on its way, so that above 2^24 it is
// rounded to 24 significant bits as the stored setting always was.
std::u16string NumberText(const std::array<std::uint8_t, kValueBufferSize>& bytes) {
  const std::int32_t low = bytes[0] + 256 * bytes[1] + 65536 * bytes[2];
  const float value = static_cast<float>(low + bytes[3] * 16777216.0);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03llu", static_cast<unsigned long long>(value));
  return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

}  // namespace

std::u16string ReadRegistryText(std::uint32_t root_key, const std::u16string& sub_key,
                                const std::u16string& value_name) {
  if (root_key < system::kHkeyClassesRoot || root_key > system::kHkeyDynData) return {};
  system::SystemApi& api = system::Api();
  system::RegistryKey key = 0;
  if (api.RegOpenKeyExA(root_key, system::ToAnsi(sub_key).c_str(), 0, system::kKeyRead, &key) !=
      system::kErrorSuccess) {
    return {};
  }

  std::array<std::uint8_t, kValueBufferSize> buffer;
  buffer.fill(kBufferFill);
  std::uint32_t byte_count = kValueBufferSize;
  std::uint32_t type = 0;
  std::u16string result;
  if (api.RegQueryValueExA(key, system::ToAnsi(value_name).c_str(), nullptr, &type, buffer.data(),
                           &byte_count) == system::kErrorSuccess) {
    const std::u16string text =
        type == system::kRegDword
            ? NumberText(buffer)
            : system::FromAnsi(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    // The count includes a text's terminator. A value of no bytes at all has no
    // text to give and reads as empty, like a missing one.
    if (byte_count > 0) result = text.substr(0, byte_count - 1);
  }
  api.RegCloseKey(key);
  return result;
}

void ReadPlatformId() {
  VersionInfo.dwOSVersionInfoSize = system::kOsVersionInfoASize;
  system::Api().GetVersionExA(&VersionInfo);
  PlatformId = static_cast<std::int32_t>(VersionInfo.dwPlatformId);
}

}  // namespace tovra::CodePage
