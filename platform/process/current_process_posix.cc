/*
 * POSIX versions of the current-process queries, each a single system call or a read of /proc.
 */
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "platform/process/current_process.h"

namespace vexa::platform {

int32_t CurrentProcessId() {
  return static_cast<int32_t>(::getpid());
}

std::string RunningProgramPath() {
  std::error_code error;
  // On Linux, /proc/self/exe links to the running executable; any error gives "".
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : self.string();
}

bool StandardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) != 0;
}

void FailWritesPastFileSizeLimit() {
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vexa::platform
