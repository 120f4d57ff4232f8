// The launch of the FoxPro runtime: the program Vfp7.exe of the current directory, asked to
// run the application's start program k.fxp of the same directory.
#pragma once

#include <string>

namespace vexa::launcher {

struct LaunchCommand {
  std::string program;     // current directory + "\Vfp7.exe"
  std::string parameters;  // " -t " + current directory + "\k.fxp", never quoted
};

// The command for a current directory in Windows form. At a drive root the directory already
// ends in a backslash, so both paths hold two in a row; a directory with blanks reaches the
// runtime unquoted and so split at the blanks, as the application's callers have always had it.
LaunchCommand MakeLaunchCommand(const std::string& current_directory);

// Asks the shell to open the runtime with the start program, waits for nothing, reports
// nothing, and returns the launcher's exit code: 1, whether or not the runtime started.
int LaunchRuntime();

}  // namespace vexa::launcher
