// What program lookup (start.cc) asks of the operating system. Implemented in
// program_files_<os>.cc.
#pragma once

#include <string>
#include <vector>

namespace vexa::platform::process_internal {

// True when this process may run the regular file at `path`.
bool IsExecutableFile(const std::string& path);

// The folders the system searches, in order, for a program named without a folder (PATH).
std::vector<std::string> ProgramSearchFolders();

}  // namespace vexa::platform::process_internal
