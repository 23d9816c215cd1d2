// How much processor time the full-screen saver takes while its movie plays: a figure
// to read, not a test with a limit. Run by hand (it brings the rig up when needed):
//   build/host/tests/e2e/tovra_e2e_saver_cpu
// It prints the processor time of the saver's process, of the Wine server and of the
// X server over ten seconds of "/S", as a share of one processor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "display.h"
#include "driver.h"
#include "paths.h"
#include "saver_fixture.h"
#include "wine.h"

namespace tovra::e2e {
namespace {

constexpr Milliseconds kShowTimeout{20000};
constexpr Milliseconds kEndTimeout{10000};
constexpr Milliseconds kPollPeriod{250};
constexpr Milliseconds kSettle{3000};  // past loading the movie and the first picture
constexpr Milliseconds kMeasured{10000};

// The first process whose command line holds `text` and whose environment holds
// `environment_entry` (empty: any).
std::optional<pid_t> FindProcess(const std::string& text, const std::string& environment_entry) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string command = ReadFile(entry.path() / "cmdline");
    if (command.find(text) == std::string::npos) continue;
    if (command.find("tovra_e2e_driver") != std::string::npos) continue;
    if (!environment_entry.empty()) {
      std::string environment = ReadFile(entry.path() / "environ");
      for (char& c : environment) c = c == '\0' ? '\n' : c;
      if (("\n" + environment).find("\n" + environment_entry + "\n") == std::string::npos) continue;
    }
    return static_cast<pid_t>(std::stol(name));
  }
  return std::nullopt;
}

// User and system time of a process so far, in seconds.
double CpuSeconds(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const auto name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0.0;
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;
  long long user = 0, system = 0;
  // After the name: state is field 3; user time is field 14 and system time field 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) user = std::stoll(field);
    if (number == 15) system = std::stoll(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

using SaverCpu = SaverUnderWine;

TEST_F(SaverCpu, TenSecondsOfTheMovie) {
  MovePointer(10, 10);
  const std::string prefix = "WINEPREFIX=" + Wine::Get().prefix().string();
  // Started plainly, not under the watching driver, whose constant looking would be
  // counted in the Wine server's figure.
  const auto saver = Wine::Get().Start({scr_.string(), "/S"});
  const auto give_up = std::chrono::steady_clock::now() + kShowTimeout;
  std::optional<WindowSeen> window;
  while (!(window = FindWindowTitled("Tovra")) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(kPollPeriod);
  }
  ASSERT_TRUE(window) << "the saver showed no window";
  std::this_thread::sleep_for(kSettle);

  const auto scr = FindProcess(scr_.filename().string(), prefix);
  const auto wineserver = FindProcess("wineserver", prefix);
  const std::string xvfb_pid = ReadFile(kRigState / "xvfb.pid");
  ASSERT_TRUE(scr) << "the saver's process was not found";
  struct Measured {
    const char* name;
    std::optional<pid_t> pid;
    double before = 0.0;
  } measured[] = {
      {"Tovra.scr", scr},
      {"wineserver", wineserver},
      {"Xvfb", xvfb_pid.empty() ? std::nullopt : std::optional<pid_t>(std::stoi(xvfb_pid))}};
  for (auto& process : measured) {
    if (process.pid) process.before = CpuSeconds(*process.pid);
  }
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kMeasured);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (auto& process : measured) {
    if (!process.pid) continue;
    const double used = CpuSeconds(*process.pid) - process.before;
    std::printf("%-10s cpu %.2f s over %.1f s = %.1f %% of one processor\n", process.name, used,
                seconds, 100.0 * used / seconds);
  }

  PressKey("space");
  EXPECT_TRUE(saver->WaitFor(kEndTimeout)) << "a key press did not end the saver";
}

}  // namespace
}  // namespace tovra::e2e
