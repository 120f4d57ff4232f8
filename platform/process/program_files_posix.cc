/*
 * POSIX helpers for program lookup: an execute check through access(), and the search folders
 * taken from PATH.
 */
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "program_files.h"

namespace vexa::platform::process_internal {

bool IsExecutableFile(const std::string& path) {
  // access() checks with the real, not effective, user and group IDs; whether the path is a
  // regular file is left to the caller.
  return ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> ProgramSearchFolders() {
  std::vector<std::string> folders;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    // Empty entries are skipped: "/bin::/usr/bin:" gives /bin and /usr/bin, and an unset PATH
    // gives no folders.
    if (!folder.empty()) folders.push_back(folder);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return folders;
}

}  // namespace vexa::platform::process_internal
