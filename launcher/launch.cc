#include "launch.h"

#include <exception>

#include "platform/fs/windows_path.h"
#include "platform/process/start.h"

namespace vexa::launcher {

namespace {
constexpr int kShowNormal = 1;
constexpr int kExitCode = 1;
}  // namespace

LaunchCommand MakeLaunchCommand(const std::string& current_directory) {
  return {current_directory + "\\Vfp7.exe", " -t " + current_directory + "\\k.fxp"};
}

int LaunchRuntime() {
  try {
    LaunchCommand command = MakeLaunchCommand(platform::CurrentDirectory());
    platform::ShellExecute("open", command.program, command.parameters, "", kShowNormal);
  } catch (const std::exception&) {
    // The launcher reports nothing of its own (an unreadable settings file included): the
    // runtime simply does not start.
  }
  return kExitCode;
}

}  // namespace vexa::launcher
