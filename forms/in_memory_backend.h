// The run time without a system beneath it, for unit tests: windows are records, every
// call the program makes of the run time is written to a log, and the test raises the
// events itself (or queues them to run when the program processes pending events).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "forms/backend.h"

namespace tovra::forms {

// What End throws under this backend, so that nothing after it runs.
struct ProgramEnded {};

class InMemoryBackend final : public Backend {
 public:
  ScreenMetrics screen{15360, 11520, 15, 15};
  bool previous_instance = false;
  std::u16string command_line;
  bool window_creation_fails = false;
  std::deque<std::function<void()>> pending_events;

  // Lines such as "create MainForm", "place MainForm 0 0 15360 11520",
  // "place MainForm.swflash 3592.5 2992.5 8175 5535", "show MainForm".
  std::vector<std::string> own_log;
  std::vector<std::string>* log = &own_log;

  bool CreateWindowFor(Form& form) override;
  void DestroyWindowOf(Form& form) override;
  void ShowWindowOf(Form& form) override;
  void PlaceWindow(Form& form) override;
  void ApplyWindowState(Form& form) override;
  void Repaint(Form& form) override;
  void PlaceControl(Form& form, Control& control) override;
  ScreenMetrics Screen() override { return screen; }
  bool PreviousInstance() override { return previous_instance; }
  std::u16string CommandLine() override { return command_line; }
  void ProcessPendingEvents() override;
  void EndProgram() override;

 private:
  void Write(std::string line) { log->push_back(std::move(line)); }
  std::uintptr_t next_handle_ = 0x1000;
};

// Runs a piece of the program the way the run time would; true when it ended the
// program (End), false when it returned.
bool EndsProgram(const std::function<void()>& run);

// UTF-16 names to the log's plain text (names are ASCII).
std::string Narrow(const std::u16string& text);
// The shortest text that reads back as the same float: 2992.5, 8175.
std::string FloatText(float value);

}  // namespace tovra::forms
