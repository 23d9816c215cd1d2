// A child process of the test, started by id and always ended by id: its stdout and
// stderr go to files, so that a test can read what it printed while it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tovra::e2e {

using Milliseconds = std::chrono::milliseconds;

class ChildProcess {
 public:
  // Starts argv[0] (a path) with the given full environment; throws std::runtime_error
  // when it cannot be started. stdout goes to `output`, stderr to `output` + ".err".
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::filesystem::path& output);
  ~ChildProcess();  // ends the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Running();
  // True once the child has ended, false when the timeout came first.
  bool WaitFor(Milliseconds timeout);
  // True once `text` appears in the child's stdout; false on timeout or when the child
  // ended without printing it.
  bool WaitForOutput(const std::string& text, Milliseconds timeout);
  void End();  // SIGKILL, then reaped

  std::string Output() const;
  std::string Errors() const;
  int exit_code() const { return exit_code_; }  // -1 unless it exited normally
  Milliseconds elapsed() const { return elapsed_; }

 private:
  void Reap(int options);

  pid_t pid_ = -1;
  bool ended_ = false;
  int exit_code_ = -1;
  std::chrono::steady_clock::time_point start_;
  Milliseconds elapsed_{0};
  std::filesystem::path output_;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace tovra::e2e
