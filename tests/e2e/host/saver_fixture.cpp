/*
 * Each test gets a fresh folder under the rig's state, named after its suite and test, holding its
 * own copy of the x64 saver, after checks that the Wine loader, saver and driver exist. The
 * mpr.dll helpers use that folder, so they work only after SetUp.
 */
#include "saver_fixture.h"

#include "child_process.h"
#include "paths.h"
#include "wine.h"

namespace tovra::e2e {

void SaverUnderWine::SetUp() {
  ASSERT_TRUE(std::filesystem::exists(kWineLoader))
      << kWineLoader << " is missing: scripts/deps installs wine64";
  ASSERT_TRUE(std::filesystem::exists(Win64Scr()))
      << "the x64 screen saver is missing: " << Win64Scr() << " (scripts/build makes it)";
  ASSERT_TRUE(std::filesystem::exists(DriverExe()))
      << "the Windows-side test driver is missing: " << DriverExe()
      << " (the x64 build makes it)";
  // Wine::Get() may throw while the rig is set up; FAIL() turns that into a failure and leaves
  // SetUp.
  try {
    Wine::Get();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = kRigState / "runs" / (std::string(test->test_suite_name()) + "." + test->name());
  // Clearing an earlier run's folder lets copy_file succeed and drops old pictures and call
  // records.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  scr_ = folder_ / "Tovra.scr";
  std::filesystem::copy_file(Win64Scr(), scr_);
}

void SaverUnderWine::AddMprRecorder() {
  ASSERT_TRUE(std::filesystem::exists(MprRecorderDll()))
      << "the mpr.dll stand-in is missing: " << MprRecorderDll() << " (the x64 build makes it)";
  std::filesystem::copy_file(MprRecorderDll(), folder_ / "mpr.dll");
}

std::string SaverUnderWine::RecordedMprCalls() const {
  return ReadFile(folder_ / "mpr_calls.txt");
}

void SaverUnderWine::ForgetMprCalls() const { std::filesystem::remove(folder_ / "mpr_calls.txt"); }

}  // namespace tovra::e2e
