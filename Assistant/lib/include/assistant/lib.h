// Lib: the support procedures of the assistant's actions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/home/settings.h"

namespace vexa::assistant {

// Show modes of ExecCommand.
inline constexpr int16_t kShowHidden = 0;
inline constexpr int16_t kShowNormal = 1;

// Starts `command_line` (UTF-8), converted to the ANSI code page, with the platform's
// WinExec and returns at once with its result: above 31 started, 0 to 31 not started.
int32_t ExecCommand(std::string_view command_line, int16_t show);

// Starts NET USE `letter`: "\\server\share" hidden, where the share is the parent folder
// of the assistant's (network) folder. 0 when the assistant folder is not a network path
// and nothing was started, else ExecCommand's result.
int32_t MapProgramDrive(std::string_view letter, std::string_view assistant_folder);

// The NET USE command line MapProgramDrive starts, or "" when the assistant folder is not a
// network path.
std::string MapDriveCommand(std::string_view letter, std::string_view assistant_folder);

// The five installation commands for the program folder `folder` (with its trailing
// backslash), in order: fonts through the set-up engine (the older RunDLL form when the
// environment variable OS, in upper case, lacks "_NT"), the two controls with REGSVR32, the
// two registry files with REGEDIT /S.
std::vector<std::string> InstallFontCommands(std::string_view folder,
                                             const platform::Settings& settings);

// Starts the five installation commands with show mode normal, one right after the other.
void InstallFonts(std::string_view folder, const platform::Settings& settings);

// Writes the shortcut `name` into the special folder `folder_name` through the shell object:
// target, arguments, working directory, window style and icon location ("file,index").
// Throws std::runtime_error when the shortcut cannot be saved.
void MakeShortcut(std::string_view target, std::string_view arguments, std::string_view folder_name,
                  std::string_view name, std::string_view working_directory, int16_t window_style,
                  std::string_view icon_location, const platform::Settings& settings);

// "Provider=VFPOLEDB.1;Data Source=<folder trimmed of blanks>;Password=;Collating
// Sequence=MACHINE".
std::string BuildConnString(std::string_view folder);

}  // namespace vexa::assistant
