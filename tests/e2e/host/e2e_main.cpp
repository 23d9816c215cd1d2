// Under ctest the rig (virtual display, Wine prefix) is brought up and down by the
// fixture tests e2e.rig_up and e2e.rig_down around all end-to-end tests. Run on its own,
// this program brings it up and down itself.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "paths.h"

namespace tovra::e2e {
namespace {

bool RigIsUp() {
  const std::string pid = ReadFile(kRigState / "xvfb.pid");
  const long number = std::strtol(pid.c_str(), nullptr, 10);
  return !ReadFile(kRigState / "display").empty() && number > 0 &&
         kill(static_cast<pid_t>(number), 0) == 0;
}

int RunRigScript(const char* name, const std::string& arguments = "") {
  std::string command;  // (appended: GCC 12 misreads concatenated literals here)
  command.append("'").append((kRigScripts / name).string()).append("' '");
  command.append(kRigState.string()).append("' ").append(arguments);
  return std::system(command.c_str());
}

class StandaloneRig : public ::testing::Environment {
 public:
  void SetUp() override {
    if (RigIsUp()) return;
    started_ = true;
    std::string warm_up = "'";
    warm_up.append(DriverExe().string()).append("' hold-window warm-up 0");
    ASSERT_EQ(RunRigScript("up", warm_up), 0) << "the Wine rig could not be brought up";
  }
  void TearDown() override {
    if (started_) RunRigScript("down");
  }

 private:
  bool started_ = false;
};

}  // namespace
}  // namespace tovra::e2e

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new tovra::e2e::StandaloneRig);
  return RUN_ALL_TESTS();
}
