// The program on the in-memory run time and the scripted system, both writing to one
// log, with the saver state and the window instances fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/in_memory_backend.h"
#include "forms/runtime.h"
#include "saver/code_page.h"
#include "saver/main_form.h"
#include "system/scripted_system.h"
#include "windows/configuration.h"
#include "windows/preview.h"

namespace tovra::saver {

class SaverTest : public ::testing::Test {
 protected:
  SaverTest() : use_backend_(backend), use_system_(system) {
    backend.log = &log;
    system.shared_log = &log;
    CodePage::SaverArmed = 0;
    CodePage::PlatformId = 0;
    CodePage::IgnoreNextMove = 0;
    CodePage::UsePassword = 0;
    CodePage::LastMouseX = 0;
    CodePage::LastMouseY = 0;
    CodePage::PasswordParentWindow = 0;
    CodePage::VersionInfo = {};
  }
  ~SaverTest() override {
    MainForm.Release();
    windows::Configuration.Release();
    windows::Preview.Release();
  }

  // True when the program ended through End.
  bool RunMain(const std::u16string& command) {
    backend.command_line = command;
    return forms::EndsProgram(CodePage::Main);
  }
  bool Ends(const std::function<void()>& run) { return forms::EndsProgram(run); }

  // Between rows of one table: no window instance, no loaded window.
  void StartAfresh() {
    MainForm.Release();
    windows::Configuration.Release();
    windows::Preview.Release();
    forms::ScopedBackend forget_loaded_windows(backend);
  }

  // The password setting as a text value, with its terminator.
  void SetPasswordText(const std::string& text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    system.SetValue(system::kHkeyCurrentUser, "Control Panel\\Desktop", "ScreenSaveUsePassword",
                    {1, data});
  }

  std::vector<std::string> log;
  forms::InMemoryBackend backend;
  system::ScriptedSystem system;

 private:
  forms::ScopedBackend use_backend_;
  system::ScopedApi use_system_;
};

}  // namespace tovra::saver
