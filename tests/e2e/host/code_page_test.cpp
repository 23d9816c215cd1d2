// The saver's system queries against the real system (Wine's registry and version),
// through a Windows program that links the saver's own code and prints what they give.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "code_page/escaped_text.h"
#include "paths.h"
#include "wine.h"

namespace tovra::e2e {
namespace {

// Every test here writes under this key of HKEY_CURRENT_USER, and SetUp and TearDown delete it
// whole.
constexpr char kKey[] = "Software\\TovraE2E";
// HKEY_CURRENT_USER's predefined handle value in hex, the form the reader program takes as its
// root argument.
constexpr char kHkcu[] = "80000001";
constexpr Milliseconds kReaderTimeout{30000};

class CodePageQueries : public ::testing::Test {
 protected:
  // A "[-key]" line in a .reg import deletes the key, so values left by an earlier run cannot leak
  // in; a failed import fails the test here rather than escaping as an exception.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(CodePageExe()))
        << "the program that calls the saver's queries is missing: " << CodePageExe()
        << " (the x64 build makes it once the saver's library exists)";
    try {
      Wine::Get().ImportRegistry(std::string("[-HKEY_CURRENT_USER\\") + kKey + "]");
    } catch (const std::exception& error) {
      FAIL() << error.what();
    }
  }
  void TearDown() override {
    Wine::Get().ImportRegistry(std::string("[-HKEY_CURRENT_USER\\") + kKey + "]");
  }
};

TEST_F(CodePageQueries, ReadsValuesOfWinesRegistry) {
  // Lengths on either side of the reader's limit: the 254 'a's come back whole, and the 255 'b's
  // come back empty.
  const std::string a254(254, 'a'), b255(255, 'b');
  Wine::Get().ImportRegistry(std::string("[HKEY_CURRENT_USER\\") + kKey +
                             "]\r\n"
                             "\"Text\"=\"hello\"\r\n"
                             "\"One\"=\"1\"\r\n"
                             "\"Empty\"=\"\"\r\n"
                             "\"Text254\"=\"" + a254 + "\"\r\n"
                             "\"Text255\"=\"" + b255 + "\"\r\n"
                             "\"Number\"=dword:000004d2\r\n"
                             "\"Zero\"=dword:00000000\r\n"
                             "\"Seven\"=dword:00000007\r\n"
                             "\"Rounded\"=dword:3b9ac9ff\r\n"
                             "\"Raw\"=hex:01,00,00,00\r\n");
  struct Case {
    const char* root;
    std::string sub_key;
    const char* value;
    std::u16string expected;
  };
  // The DWORD rows always come back as exactly three characters (1234 gives "123", 0 gives "000"),
  // the binary value as its first three bytes with one character each, and a missing value, a
  // missing key or an unknown root as empty text.
  const std::vector<Case> cases = {
      {kHkcu, kKey, "Text", u"hello"},
      {kHkcu, kKey, "One", u"1"},
      {kHkcu, kKey, "Empty", u""},
      {kHkcu, kKey, "Text254", std::u16string(254, u'a')},
      {kHkcu, kKey, "Text255", u""},  // longer than the 255-byte buffer
      {kHkcu, kKey, "Number", u"123"},  // 1234: three characters, not four
      {kHkcu, kKey, "Zero", u"000"},
      {kHkcu, kKey, "Seven", u"007"},
      {kHkcu, kKey, "Rounded", u"100"},  // 999,999,999 in single precision is 1e9
      {kHkcu, kKey, "Raw", std::u16string(u"\u0001\0\0", 3)},
      {kHkcu, kKey, "Missing", u""},
      {kHkcu, std::string(kKey) + "\\Absent", "Text", u""},
      {"80000007", kKey, "Text", u""},  // not a predefined root key
  };
  // All cases go to one run of the reader, with three arguments each, so Wine starts only once;
  // the reader answers with one line per case, in the same order.
  std::vector<std::string> arguments = {CodePageExe().string(), "read-registry-text"};
  for (const Case& test : cases) {
    arguments.insert(arguments.end(), {test.root, test.sub_key, test.value});
  }
  const WineResult result = Wine::Get().Run(arguments, kReaderTimeout);
  ASSERT_TRUE(result.ended && result.exit_code == 0) << result.Describe();

  std::istringstream lines(result.output);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.sub_key + " " + test.value);
    std::string line;
    // A missing line means the reader stopped early; the ASSERT ends the test instead of comparing
    // against nothing.
    ASSERT_TRUE(std::getline(lines, line)) << result.Describe();
    // The reader is a Windows program, so its lines may end in CRLF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_EQ(line, "text=" + Escaped(test.expected));
  }
}

TEST_F(CodePageQueries, ReadsTheScreenSaverPasswordSetting) {
  // The one value the saver reads, in both forms Windows stores it in.
  constexpr char kDesktop[] = "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n";
  struct Case {
    const char* stored;
    const char* expected;
  };
  // The string "1" comes back as it is, the DWORD 1 in the same three-character form as the other
  // numbers, and "=-", which deletes the value, as empty text.
  for (const Case& test : {Case{"\"ScreenSaveUsePassword\"=\"1\"", "text=1"},
                           Case{"\"ScreenSaveUsePassword\"=dword:00000001", "text=001"},
                           Case{"\"ScreenSaveUsePassword\"=-", "text="}}) {
    SCOPED_TRACE(test.stored);
    Wine::Get().ImportRegistry(std::string(kDesktop) + test.stored);
    const WineResult result = Wine::Get().Run(
        {CodePageExe().string(), "read-registry-text", kHkcu, "Control Panel\\Desktop",
         "ScreenSaveUsePassword"},
        kReaderTimeout);
    ASSERT_TRUE(result.ended && result.exit_code == 0) << result.Describe();
    // Only the first line counts, up to its first CR or LF; output with neither is taken whole.
    EXPECT_EQ(result.output.substr(0, result.output.find_first_of("\r\n")), test.expected);
  }
  // Deletes the value again, so no later test sees one that this test wrote.
  Wine::Get().ImportRegistry(std::string(kDesktop) + "\"ScreenSaveUsePassword\"=-");
}

TEST_F(CodePageQueries, ReadsThePlatformIdWineReports) {
  struct Case {
    const char* version;
    const char* expected;
  };
  // Windows 98 is the family that asks for a password; 7 stands for the NT family.
  for (const Case& test : {Case{"win98", "platform_id=1"}, Case{"win7", "platform_id=2"}}) {
    SCOPED_TRACE(test.version);
    // Wine reports this version while the object lives; the expected 1 and 2 are the values
    // Windows names VER_PLATFORM_WIN32_WINDOWS and VER_PLATFORM_WIN32_NT.
    ScopedWindowsVersion version(test.version);
    const WineResult result = Wine::Get().Run({CodePageExe().string(), "read-platform-id"},
                                              kReaderTimeout);
    ASSERT_TRUE(result.ended && result.exit_code == 0) << result.Describe();
    EXPECT_EQ(result.output.substr(0, result.output.find_first_of("\r\n")), test.expected);
  }
}

}  // namespace
}  // namespace tovra::e2e
