#include "platform/testing/temp_folder.h"

#include <sys/stat.h>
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

}  // namespace vexa::testing
