/*
 * Implements the portable test helpers. TempFolder makes a randomly named, owner-only folder under
 * the system temporary folder and removes it with its contents. ScopedPlatformHome points
 * VEXA_HOME at such a folder and puts back the earlier value, and ScopedCurrentDirectory switches
 * the working directory and back. Small functions read a whole file and VEXA_BIN_DIR.
 */
#include "platform/testing/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "process_variables.h"

namespace vexa::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // Each thread has its own generator, seeded once, so name draws in different threads do not
  // share state.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  // Up to 100 random names are tried before giving up.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder = fs::temp_directory_path() / ("vexa-test-" + std::to_string(random()));
    if (fs::create_directory(folder)) {  // false: the name is taken
      // Only the owner may read, write or enter the folder.
      fs::permissions(folder, fs::perms::owner_all);
      path_ = folder.string();
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder() {
  // The error overload keeps the destructor from throwing, even when the folder is already gone.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::WriteFile(const std::string& relative, const std::string& contents,
                                  bool executable) const {
  fs::path full = fs::path(path_) / relative;
  fs::create_directories(full.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the permissions change.
  std::ofstream(full, std::ios::binary) << contents;
  if (executable) {
    // Execute bits are added to whatever mode the file was created with.
    fs::permissions(full, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
  }
  return full.string();
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
  fs::path full = fs::path(path_) / relative;
  fs::create_directories(full);
  return full.string();
}

ScopedPlatformHome::ScopedPlatformHome() {
  // had_previous_ tells an empty old value apart from an unset one, so the destructor can unset
  // instead of setting "".
  if (const char* old = std::getenv("VEXA_HOME")) {
    previous_ = old;
    had_previous_ = true;
  }
  // folder_ is built before this body runs, so its path already exists.
  internal::SetVariable("VEXA_HOME", folder_.path());
}

ScopedPlatformHome::~ScopedPlatformHome() {
  internal::SetVariable("VEXA_HOME",
                        had_previous_ ? std::optional<std::string>(previous_) : std::nullopt);
}

void ScopedPlatformHome::WriteSettings(const std::string& text) const {
  folder_.WriteFile("settings.ini", text);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& path) {
  previous_ = fs::current_path().string();
  std::error_code error;
  // The error overload turns a bad path into a message that names it.
  fs::current_path(path, error);
  if (error) throw std::runtime_error("cannot change to " + path);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  // A missing file leaves nothing to copy, so the result is "".
  buffer << in.rdbuf();
  return buffer.str();
}

std::string BinDir() {
  const char* dir = std::getenv("VEXA_BIN_DIR");
  // An empty value counts as unset.
  if (dir == nullptr || *dir == 0) throw std::runtime_error("VEXA_BIN_DIR is not set");
  return dir;
}

}  // namespace vexa::testing
