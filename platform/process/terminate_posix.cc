#include "platform/process/terminate.h"

#include "platform/process/current_process.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace vexa::platform {

bool TerminateProcess(int32_t pid, uint32_t exit_code) {
  // 0 and negative numbers would name process groups to the host's kill call.
  if (pid < 1) return false;
  if (pid == CurrentProcessId()) {
    std::fflush(nullptr);
    ::_exit(static_cast<int>(exit_code & 0xFF));
  }
  return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

}  // namespace vexa::platform
