/*
 * Runs a host program as a child through posix_spawn, with stdin from /dev/null and stdout and
 * stderr written to two files. Running, WaitFor, WaitForOutput and End all go through Reap, which
 * sets ended_, elapsed_ and exit_code_ once waitpid reports the end; after that the pid is not
 * waited on again. Output and Errors read the files afresh on each call, so they work both while
 * the child runs and after it ends.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tovra::e2e {
namespace {

constexpr Milliseconds kPollInterval{20};

// Builds the null-terminated argv or envp array that posix_spawn takes; the pointers stay valid
// only while `texts` lives unchanged.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

// A file that cannot be opened yields nothing to copy, so the result is an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& output)
    : output_(output) {
  const std::string out = output.string(), err = output.string() + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args = Pointers(argv), env = Pointers(environment);
  // Taken before the spawn, so elapsed() counts the start-up too.
  start_ = std::chrono::steady_clock::now();
  const int status = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (status != 0) {
    pid_ = -1;
    ended_ = true;
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(status));
  }
}

ChildProcess::~ChildProcess() { End(); }

void ChildProcess::Reap(int options) {
  if (ended_) return;
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child runs and -1 on error; either way the child still
  // counts as running.
  if (waitpid(pid_, &status, options) != pid_) return;
  ended_ = true;
  elapsed_ = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start_);
  // A child ended by a signal, such as End's SIGKILL, leaves exit_code_ at -1.
  if (WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
}

bool ChildProcess::Running() {
  Reap(WNOHANG);
  return !ended_;
}

bool ChildProcess::WaitFor(Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool ChildProcess::WaitForOutput(const std::string& text, Milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Noting whether the child ran before reading the output means a child that has just ended
    // still gets one last full read of what it wrote.
    const bool was_running = Running();
    if (Output().find(text) != std::string::npos) return true;
    if (!was_running || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void ChildProcess::End() {
  if (!Running()) return;
  kill(pid_, SIGKILL);
  // The blocking wait collects the killed child, so no zombie is left and elapsed() is set.
  Reap(0);
}

std::string ChildProcess::Output() const { return ReadFile(output_); }
std::string ChildProcess::Errors() const { return ReadFile(output_.string() + ".err"); }

}  // namespace tovra::e2e
