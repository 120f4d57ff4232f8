/*
 * Supports the assistant's actions: it starts command lines through WinExec, builds and starts the
 * NET USE mapping of the program folder's share, produces and starts the five installation
 * commands, saves shell shortcuts and builds the data-provider connection string. Text arrives as
 * UTF-8 and is converted to UTF-16 for the runtime helpers and back. ExecCommand is the one path
 * through which MapProgramDrive and InstallFonts start programs.
 */
#include "assistant/lib.h"

#include "platform/codepage/code_page.h"
#include "platform/codepage/utf.h"
#include "platform/home/environment.h"
#include "platform/process/start.h"
#include "platform/shell/shell.h"
#include "runtime/system/connection_string.h"
#include "runtime/system/installation.h"

namespace vexa::assistant {
namespace {}  // namespace

int32_t ExecCommand(std::string_view command_line, int16_t show) {
  // The line goes to ANSI and back to UTF-8, so WinExec gets the text as it reads after conversion
  // to the ANSI code page.
  std::string ansi = platform::Utf16ToAnsi(platform::Utf8ToUtf16(command_line));
  std::string line = platform::Utf16ToUtf8(platform::AnsiToUtf16(ansi));
  return static_cast<int32_t>(platform::WinExec(line, show).code);
}

std::string MapDriveCommand(std::string_view letter, std::string_view assistant_folder) {
  std::string_view path = assistant_folder;
  // The trailing backslash is dropped first so that rfind finds the separator before the last
  // component: "\\acctsrv\vexa\Assistant\" gives the share "\\acctsrv\vexa".
  if (path.ends_with('\\')) path.remove_suffix(1);
  // Only a UNC path, one with a leading double backslash, can be mapped. A drive path yields the
  // empty command.
  if (!path.starts_with("\\\\")) return "";
  std::string_view share = path.substr(0, path.rfind('\\'));
  // The share is quoted so that a path with blanks stays one argument. The letter is used as
  // given: "q" gives "NET USE q: "\\acctsrv\vexa"".
  return "NET USE " + std::string(letter) + ": \"" + std::string(share) + "\"";
}

int32_t MapProgramDrive(std::string_view letter, std::string_view assistant_folder) {
  std::string command = MapDriveCommand(letter, assistant_folder);
  // 0 lies in WinExec's not-started range of 0 to 31, so callers treat a local folder like a
  // failed start.
  return command.empty() ? 0 : ExecCommand(command, kShowHidden);
}

std::vector<std::string> InstallFontCommands(std::string_view folder,
                                             const platform::Settings& settings) {
  // A missing OS variable counts as empty, and an empty value lacks "_NT", which selects the older
  // RunDLL form.
  std::string os = platform::GetEnvironmentVariable("OS", settings).value_or("");
  std::vector<std::string> commands;
  for (const std::u16string& command : runtime::InstallationCommands(
           platform::Utf8ToUtf16(folder), platform::Utf8ToUtf16(os), /*net_help_import=*/true)) {
    commands.push_back(platform::Utf16ToUtf8(command));
  }
  return commands;
}

void InstallFonts(std::string_view folder, const platform::Settings& settings) {
  for (const std::string& command : InstallFontCommands(folder, settings)) {
    // Results are ignored and nothing waits. Each start returns at once, so the five programs may
    // run at the same time and a failed start goes unreported.
    ExecCommand(command, kShowNormal);
  }
}

void MakeShortcut(std::string_view target, std::string_view arguments, std::string_view folder_name,
                  std::string_view name, std::string_view working_directory, int16_t window_style,
                  std::string_view icon_location, const platform::Settings& settings) {
  // The special folder is resolved by name. The file is <folder>\<name>.lnk, so an empty name
  // gives ".lnk".
  std::string folder = platform::SpecialFolders(folder_name, settings);
  platform::Shortcut shortcut;
  shortcut.path = folder + "\\" + std::string(name) + ".lnk";
  shortcut.target_path = target;
  shortcut.arguments = arguments;
  shortcut.working_directory = working_directory;
  shortcut.window_style = window_style;
  shortcut.icon_location = icon_location;
  shortcut.Save(settings);
}

std::string BuildConnString(std::string_view folder) {
  // The runtime helper trims the folder and adds the fixed provider options: "  M:\Sys " gives
  // Data Source=M:\Sys.
  return platform::Utf16ToUtf8(runtime::FoxProConnectionString(platform::Utf8ToUtf16(folder)));
}

}  // namespace vexa::assistant
