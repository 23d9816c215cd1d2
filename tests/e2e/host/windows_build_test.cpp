// The two Windows builds of Tovra.scr, checked without running them (the x86 one
// cannot run on this machine): what kind of program each is, that it carries its icon
// and version resources, and that it needs no DLL that Windows does not ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "paths.h"

namespace tovra::e2e {
namespace {

struct Build {
  const char* name;
  std::filesystem::path scr;
  const char* objdump;
  const char* file_format;  // objdump's name for the machine
  const char* magic;        // optional-header magic: PE32 or PE32+
};

void PrintTo(const Build& build, std::ostream* out) { *out << build.name; }

// What both families of 32-bit Windows (98 and NT 4 on) ship in their system folder.
const std::set<std::string> kSystemDlls = {
    "kernel32.dll", "user32.dll",  "gdi32.dll",    "advapi32.dll", "msvcrt.dll",
    "shell32.dll",  "ole32.dll",   "oleaut32.dll", "comctl32.dll", "comdlg32.dll",
    "mpr.dll",      "version.dll", "winmm.dll",
};

constexpr int kResourceTypeGroupIcon = 14;
constexpr int kResourceTypeVersion = 16;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ObjdumpHeaders(const Build& build) {
  const std::string command = std::string(build.objdump) + " -p '" + build.scr.string() + "' 2>&1";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
    pclose(pipe);
  }
  return text;
}

class WindowsBuild : public ::testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(GetParam().scr))
        << GetParam().scr << " is missing (scripts/build makes it)";
    headers_ = ObjdumpHeaders(GetParam());
    ASSERT_NE(headers_.find("file format"), std::string::npos)
        << GetParam().objdump << " could not read it:\n" << headers_;
  }
  std::string headers_;
};

TEST_P(WindowsBuild, IsAWindowsGuiProgramForItsMachine) {
  EXPECT_NE(headers_.find(std::string("file format ") + GetParam().file_format),
            std::string::npos) << headers_.substr(0, 400);
  EXPECT_TRUE(std::regex_search(headers_, std::regex(std::string("Magic\\s+\\w+\\s+\\(") +
                                                     GetParam().magic + "\\)")))
      << headers_.substr(0, 400);
  EXPECT_TRUE(std::regex_search(headers_, std::regex(R"(Subsystem\s+00000002\s+\(Windows GUI\))")))
      << headers_.substr(0, 1500);
}

TEST_P(WindowsBuild, CarriesIconAndVersionResources) {
  // The resource directory's top level lists one entry per resource type.
  std::set<int> types;
  const std::regex type_entry(R"(^[0-9a-f]{3}   Entry: ID: 0x([0-9a-f]+),)");
  std::istringstream in(headers_);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_search(line, match, type_entry)) types.insert(std::stoi(match[1], nullptr, 16));
  }
  EXPECT_TRUE(types.count(kResourceTypeGroupIcon)) << "no icon resource";
  EXPECT_TRUE(types.count(kResourceTypeVersion)) << "no version resource";
}

TEST_P(WindowsBuild, ImportsOnlyDllsWindowsShips) {
  const std::regex dll_name(R"(DLL Name: (\S+))");
  std::set<std::string> imported;
  for (auto it = std::sregex_iterator(headers_.begin(), headers_.end(), dll_name);
       it != std::sregex_iterator(); ++it) {
    imported.insert(Lower((*it)[1]));
  }
  EXPECT_FALSE(imported.empty()) << "no import table found";
  for (const std::string& dll : imported) {
    EXPECT_TRUE(kSystemDlls.count(dll)) << dll << " is not a DLL that Windows ships";
  }
}

INSTANTIATE_TEST_SUITE_P(
    , WindowsBuild,
    ::testing::Values(Build{"x86", Win32Scr(), "i686-w64-mingw32-objdump", "pei-i386", "PE32"},
                      Build{"x64", Win64Scr(), "x86_64-w64-mingw32-objdump", "pei-x86-64",
                            "PE32\\+"}),
    [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovra::e2e
