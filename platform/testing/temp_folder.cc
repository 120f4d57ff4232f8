#include "platform/testing/temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vexa::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vexa-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::WriteFile(const std::string& relative, const std::string& contents,
                                  bool executable) const {
  fs::path full = fs::path(path_) / relative;
  fs::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << contents;
  if (executable) ::chmod(full.c_str(), 0755);
  return full.string();
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
  fs::path full = fs::path(path_) / relative;
  fs::create_directories(full);
  return full.string();
}

ScopedPlatformHome::ScopedPlatformHome() {
  if (const char* old = std::getenv("VEXA_HOME")) {
    previous_ = old;
    had_previous_ = true;
  }
  ::setenv("VEXA_HOME", folder_.path().c_str(), 1);
}

ScopedPlatformHome::~ScopedPlatformHome() {
  if (had_previous_) {
    ::setenv("VEXA_HOME", previous_.c_str(), 1);
  } else {
    ::unsetenv("VEXA_HOME");
  }
}

void ScopedPlatformHome::WriteSettings(const std::string& text) const {
  folder_.WriteFile("settings.ini", text);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& path) {
  previous_ = fs::current_path().string();
  if (::chdir(path.c_str()) != 0) throw std::runtime_error("cannot change to " + path);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  (void)::chdir(previous_.c_str());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string BinDir() {
  const char* dir = std::getenv("VEXA_BIN_DIR");
  if (dir == nullptr || *dir == 0) throw std::runtime_error("VEXA_BIN_DIR is not set");
  return dir;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& folder,
                      const std::string& input) {
  TempFolder io;
  std::string in_path = io.WriteFile("in", input);
  std::string out_path = io.path() + "/out";
  std::string err_path = io.path() + "/err";
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(in_path.c_str(), O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
  }
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  return run;
}

}  // namespace vexa::testing
