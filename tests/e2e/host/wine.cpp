/*
 * Finds the shared Wine rig once, from files the rig leaves in its state folder, and launches
 * Windows programs under the Wine loader with the rig's display, prefix and DLL overrides. Run
 * builds on Start, waits, ends the child and collects its result. ImportRegistry writes a .reg
 * file and runs regedit through Run, and ScopedWindowsVersion uses it to set a version value and
 * delete it again. Each child gets its own output file, named from the process id and a counter
 * shared by all calls.
 */
#include "wine.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>

#include "paths.h"

// The child's environment starts as a copy of this process's own.
extern char** environ;

namespace tovra::e2e {
namespace {

// No offers to install .NET or an HTML engine, no menu entries written into $HOME.
constexpr char kRigDllOverrides[] = "mscoree,mshtml=;winemenubuilder.exe=d";
constexpr Milliseconds kRegistryTimeout{60000};

// Strips only trailing whitespace, e.g. "99\n" read from the display file becomes "99".
std::string Trim(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

}  // namespace

std::string WineResult::Describe() const {
  std::string text = ended ? "exit code " + std::to_string(exit_code)
                           : "still running after " + std::to_string(elapsed.count()) +
                                 " ms, ended by the test";
  text += "\n--- stdout ---\n" + output;
  if (!errors.empty()) text += "--- stderr ---\n" + errors;
  return text;
}

Wine::Wine(std::string display, std::filesystem::path prefix)
    : display_(std::move(display)), prefix_(std::move(prefix)) {}

const Wine& Wine::Get() {
  // Built on the first call only; if the lambda throws, the static stays uninitialised and the
  // next call tries again.
  static const Wine wine = [] {
    if (!std::filesystem::exists(kWineLoader)) {
      throw std::runtime_error(kWineLoader.string() + " is missing: run scripts/deps");
    }
    const std::string display = Trim(ReadFile(kRigState / "display"));
    if (display.empty() || !std::filesystem::is_directory(kRigState / "prefix")) {
      throw std::runtime_error("the Wine rig is not up: run the tests through ctest, or " +
                               (kRigScripts / "up").string() + " " + kRigState.string());
    }
    return Wine(":" + display, kRigState / "prefix");
  }();
  return wine;
}

std::filesystem::path Wine::NextOutputFile() const {
  // Shared across calls and threads, so together with the pid each name is unique, e.g.
  // "1234-3.txt".
  static std::atomic<int> counter{0};
  const std::filesystem::path folder = kRigState / "output";
  std::filesystem::create_directories(folder);
  return folder / (std::to_string(getpid()) + "-" + std::to_string(++counter) + ".txt");
}

std::unique_ptr<ChildProcess> Wine::Start(const std::vector<std::string>& argv,
                                          const std::string& dll_overrides) const {
  std::map<std::string, std::string> variables;
  // Collected in a map so the rig's variables below replace any inherited ones of the same name;
  // entries without '=' are dropped.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  variables["DISPLAY"] = display_;
  variables["WINEPREFIX"] = prefix_.string();
  variables["WINEDEBUG"] = "-all";
  // With "mpr=n,b" this gives "mscoree,mshtml=;winemenubuilder.exe=d;mpr=n,b"; an empty argument
  // adds nothing.
  variables["WINEDLLOVERRIDES"] =
      std::string(kRigDllOverrides) + (dll_overrides.empty() ? "" : ";" + dll_overrides);
  std::vector<std::string> environment;
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);

  std::vector<std::string> command = {kWineLoader.string()};
  command.insert(command.end(), argv.begin(), argv.end());
  return std::make_unique<ChildProcess>(command, environment, NextOutputFile());
}

WineResult Wine::Run(const std::vector<std::string>& argv, Milliseconds timeout,
                     const std::string& dll_overrides) const {
  std::unique_ptr<ChildProcess> child = Start(argv, dll_overrides);
  WineResult result;
  // End is called whether or not the child ended in time, before its exit code and output are
  // read.
  result.ended = child->WaitFor(timeout);
  child->End();
  result.exit_code = child->exit_code();
  result.elapsed = child->elapsed();
  result.output = child->Output();
  result.errors = child->Errors();
  return result;
}

void Wine::ImportRegistry(const std::string& lines) const {
  const std::filesystem::path file = NextOutputFile().replace_extension(".reg");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // regedit reads it.
  std::ofstream(file) << "REGEDIT4\r\n\r\n" << lines << "\r\n";
  const WineResult result = Run({"regedit", "/s", WindowsPath(file)}, kRegistryTimeout);
  if (!result.ended || result.exit_code != 0) {
    throw std::runtime_error("regedit could not import " + file.string() + ": " +
                             result.Describe());
  }
}

std::string WindowsPath(const std::filesystem::path& path) {
  // Wine's Z: drive shows this machine's root, e.g. /tmp/a/../b.reg becomes Z:\tmp\b.reg.
  std::string text = "Z:" + std::filesystem::absolute(path).lexically_normal().string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

ScopedWindowsVersion::ScopedWindowsVersion(const std::string& version) {
  Wine::Get().ImportRegistry("[HKEY_CURRENT_USER\\Software\\Wine]\r\n\"Version\"=\"" + version +
                             "\"");
}

ScopedWindowsVersion::~ScopedWindowsVersion() {
  try {
    // In .reg syntax "=-" deletes the value, so Wine falls back to its default version.
    Wine::Get().ImportRegistry("[HKEY_CURRENT_USER\\Software\\Wine]\r\n\"Version\"=-");
  } catch (const std::exception&) {
    // The next test's own settings still apply; nothing more to do from a destructor.
  }
}

}  // namespace tovra::e2e
