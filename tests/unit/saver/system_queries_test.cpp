/*
 * Checks the two system queries behind the password test. ReadRegistryText opens a key, reads one
 * value as text and closes the key, returning empty text on any failure. ReadPlatformId fills the
 * version record and keeps its platform id.
 */
#include <gmock/gmock.h>

#include "saver_fixture.h"

namespace tovra::saver {
namespace {

using ::testing::ElementsAre;

// Registry value type codes used to build the scripted values.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegMultiSz = 7;
const std::string kDesktop = "Control Panel\\Desktop";
const std::string kName = "ScreenSaveUsePassword";

// Bytes gives a value without a terminating zero, Terminated gives one with it, and Dword gives
// the four bytes of a number, lowest first.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<std::uint8_t> Terminated(const std::string& text) {
  auto bytes = Bytes(text);
  bytes.push_back(0);
  return bytes;
}
std::vector<std::uint8_t> Dword(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// How many system calls a row expects: none when the root is refused before opening, only the open
// when the key is missing, otherwise open, query and close.
enum class Calls { kNone, kOpenOnly, kOpenQueryClose };

TEST_F(SaverTest, ReadRegistryTextTurnsEveryValueAndFailureIntoText) {
  const std::u16string long_254(254, u'x');
  // Only roots from 0x80000000 to 0x80000006 are tried. Non-dword values lose their last byte and
  // keep the rest one character per byte, embedded zeros included: unterminated "12" reads as "1",
  // and binary 1, 0, 0, 0 as three characters. A dword comes back as three characters, 1 giving
  // "001" and 1234 giving "123". Text holds at most 254 characters, and 255 give empty text.
  const struct {
    const char* what;
    std::uint32_t root;
    bool key_exists;
    std::optional<system::RegistryValue> value;
    std::u16string text;
    Calls calls;
  } cases[] = {
      {"root 0", 0, true, system::RegistryValue{kRegSz, Terminated("1")}, u"", Calls::kNone},
      {"root 7FFFFFFF", 0x7FFFFFFF, true, system::RegistryValue{kRegSz, Terminated("1")}, u"", Calls::kNone},
      {"root 80000007", 0x80000007, true, system::RegistryValue{kRegSz, Terminated("1")}, u"", Calls::kNone},
      {"root 80000000", 0x80000000, true, system::RegistryValue{kRegSz, Terminated("1")}, u"1", Calls::kOpenQueryClose},
      {"root 80000006", 0x80000006, true, system::RegistryValue{kRegSz, Terminated("1")}, u"1", Calls::kOpenQueryClose},
      {"key missing", 0x80000001, false, std::nullopt, u"", Calls::kOpenOnly},
      {"value missing", 0x80000001, true, std::nullopt, u"", Calls::kOpenQueryClose},
      {"text 1", 0x80000001, true, system::RegistryValue{kRegSz, Terminated("1")}, u"1", Calls::kOpenQueryClose},
      {"text 0", 0x80000001, true, system::RegistryValue{kRegSz, Terminated("0")}, u"0", Calls::kOpenQueryClose},
      {"empty text", 0x80000001, true, system::RegistryValue{kRegSz, Terminated("")}, u"", Calls::kOpenQueryClose},
      {"unterminated", 0x80000001, true, system::RegistryValue{kRegSz, Bytes("12")}, u"1", Calls::kOpenQueryClose},
      {"code page", 0x80000001, true, system::RegistryValue{kRegSz, Terminated("\xE9\x80")}, u"\u00E9\u20AC", Calls::kOpenQueryClose},
      {"expandable", 0x80000001, true, system::RegistryValue{kRegExpandSz, Terminated("%X%")}, u"%X%", Calls::kOpenQueryClose},
      {"multi", 0x80000001, true, system::RegistryValue{kRegMultiSz, Bytes(std::string("a\0b\0\0", 5))}, std::u16string(u"a\0b\0", 4), Calls::kOpenQueryClose},
      {"dword 0", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(0)}, u"000", Calls::kOpenQueryClose},
      {"dword 1", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(1)}, u"001", Calls::kOpenQueryClose},
      {"dword 999", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(999)}, u"999", Calls::kOpenQueryClose},
      {"dword 1000", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(1000)}, u"100", Calls::kOpenQueryClose},
      {"dword 1234", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(1234)}, u"123", Calls::kOpenQueryClose},
      {"dword 999999999", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(999999999)}, u"100", Calls::kOpenQueryClose},
      {"dword FFFFFFFF", 0x80000001, true, system::RegistryValue{system::kRegDword, Dword(0xFFFFFFFF)}, u"429", Calls::kOpenQueryClose},
      {"254 characters", 0x80000001, true, system::RegistryValue{kRegSz, Terminated(std::string(254, 'x'))}, long_254, Calls::kOpenQueryClose},
      {"255 characters", 0x80000001, true, system::RegistryValue{kRegSz, Terminated(std::string(255, 'x'))}, u"", Calls::kOpenQueryClose},
      {"raw bytes", 0x80000001, true, system::RegistryValue{kRegBinary, {1, 0, 0, 0}}, std::u16string(u"\x01\0\0", 3), Calls::kOpenQueryClose},
      {"zero length", 0x80000001, true, system::RegistryValue{kRegSz, {}}, u"", Calls::kOpenQueryClose},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    system.registry.clear();
    system.calls.clear();
    if (c.key_exists) {
      // operator[] creates the key with no values, so the key opens while the value can still be
      // missing.
      system.registry[{c.root, kDesktop}];
      if (c.value) system.SetValue(c.root, kDesktop, kName, *c.value);
    }
    EXPECT_EQ(CodePage::ReadRegistryText(c.root, u"Control Panel\\Desktop", u"ScreenSaveUsePassword"),
              c.text);
    switch (c.calls) {
      case Calls::kNone:
        EXPECT_TRUE(system.calls.empty());
        break;
      case Calls::kOpenOnly:
        EXPECT_EQ(system.calls.size(), 1u);
        break;
      case Calls::kOpenQueryClose:
        ASSERT_EQ(system.calls.size(), 3u);
        EXPECT_EQ(system.calls[2].rfind("RegCloseKey(", 0), 0u);
        break;
    }
    // Every row, failing ones included, must leave no key open.
    EXPECT_EQ(system.OpenKeyCount(), 0u);
  }
}

TEST_F(SaverTest, ReadRegistryTextPassesTheArgumentsTheSystemExpects) {
  SetPasswordText("1");
  CodePage::ReadRegistryText(0x80000001, u"Control Panel\\Desktop", u"ScreenSaveUsePassword");
  // The open asks for 20019 and the query for 255 bytes, and the key handed back by the open is
  // the one closed.
  EXPECT_THAT(system.calls,
              ElementsAre("RegOpenKeyExA(80000001, Control Panel\\Desktop, 0, 20019)",
                          "RegQueryValueExA(key1, ScreenSaveUsePassword, null, 255)",
                          "RegCloseKey(key1)"));
}

// A refused open stops there: one call, no query, and empty text.
TEST_F(SaverTest, ReadRegistryTextGivesEmptyTextWhenTheOpenIsRefused) {
  SetPasswordText("1");
  system.open_status = 5;  // access denied
  EXPECT_EQ(CodePage::ReadRegistryText(0x80000001, u"Control Panel\\Desktop", u"ScreenSaveUsePassword"),
            u"");
  EXPECT_EQ(system.calls.size(), 1u);
}

// The size field is zeroed first, so the 148 seen by the system must be set by ReadPlatformId
// itself on every call.
TEST_F(SaverTest, ReadPlatformIdAsksWithTheRecordsSizeAndKeepsTheId) {
  for (std::uint32_t id : {1u, 2u}) {
    system.platform_id = id;
    system.version_requests.clear();
    CodePage::VersionInfo.dwOSVersionInfoSize = 0;
    CodePage::ReadPlatformId();
    ASSERT_EQ(system.version_requests.size(), 1u);
    EXPECT_EQ(system.version_requests[0].dwOSVersionInfoSize, 148u);
    EXPECT_EQ(CodePage::PlatformId, static_cast<std::int32_t>(id));
    EXPECT_EQ(CodePage::VersionInfo.dwPlatformId, id);
  }
}

}  // namespace
}  // namespace tovra::saver
