// Each test runs its own copy of the x64 screen saver in a folder of its own, so that
// helper DLLs placed beside it and the files they write stay with that test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace tovra::e2e {

class SaverUnderWine : public ::testing::Test {
 protected:
  void SetUp() override;
  // Puts the mpr.dll stand-in beside the copy; it records calls in RecordedMprCalls().
  void AddMprRecorder();
  std::string RecordedMprCalls() const;
  void ForgetMprCalls() const;

  std::filesystem::path folder_;
  std::filesystem::path scr_;  // the copy to run
};

}  // namespace tovra::e2e
