// Ending processes.
#pragma once

#include <cstdint>

namespace vexa::platform {

// Ends the process `pid`. The calling process itself ends at once with `exit_code` (its
// output streams flushed) and the call does not return; another process is killed. False
// when there is no such process, or it may not be ended; identifiers below 1 name no process.
bool TerminateProcess(int32_t pid, uint32_t exit_code);

}  // namespace vexa::platform
