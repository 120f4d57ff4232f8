// The running process: its identifier, its program file, its standard input, how it meets
// its file-size limit.
#pragma once

#include <cstdint>
#include <string>

namespace vexa::platform {

// The calling process's identifier.
int32_t CurrentProcessId();

// The host path of the running program's file; "" when the system does not tell.
std::string RunningProgramPath();

// True when standard input is a terminal (a person types), false for a file or a pipe.
bool StandardInputIsTerminal();

// From now on a write past the process's file-size limit fails with an error, as any other
// failed write does, instead of ending the process.
void FailWritesPastFileSizeLimit();

}  // namespace vexa::platform
