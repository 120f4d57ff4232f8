/*
 * Turns the shell folder name Desktop, matched ignoring case, into a Windows path; any other name
 * gives an empty string. The desktop comes from the XDG_DESKTOP_DIR line of user-dirs.dirs, read
 * from XDG_CONFIG_HOME or else ~/.config, and falls back to ~/Desktop. The folder is created
 * before its path is converted with the given settings.
 */
#include <cstdlib>
#include <stdexcept>

#include "platform/fs/windows_path.h"
#include "platform/home/atomic_file.h"
#include "platform/home/ini_document.h"
#include "platform/shell/shell.h"

namespace vexa::platform {
namespace {

// An unset variable reads as empty, so callers treat empty and unset alike.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// XDG_DESKTOP_DIR of user-dirs.dirs: "$HOME/..." or an absolute path, in double quotes.
std::string ConfiguredDesktop(const std::string& home) {
  std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::optional<std::string> text;
  // A read that throws and a file that is missing (nullopt) both mean no configured desktop rather
  // than a failure.
  try {
    text = ReadWholeFile(config + "/user-dirs.dirs");
  } catch (const std::exception&) {
    return "";
  }
  if (!text) return "";
  std::string_view rest = *text;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = TrimBlanks(rest.substr(0, end));
    // The last line may lack a line feed; npos then empties rest and ends the loop after that
    // line.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
    if (!line.starts_with(kKey)) continue;
    std::string_view value = line.substr(kKey.size());
    // Quotes are taken off only when both ends have one; a lone quote stays in the value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // With home /h, the value $HOME/Bureau gives /h/Bureau, since substr(5) keeps the slash after
    // $HOME.
    if (value.starts_with("$HOME")) return home + std::string(value.substr(5));
    // A relative value, or one starting with another variable, is skipped and later lines are
    // tried.
    if (value.starts_with("/")) return std::string(value);
  }
  return "";
}

}  // namespace

std::string SpecialFolders(std::string_view name, const Settings& settings) {
  if (!EqualsIgnoreCase(name, "Desktop")) return "";
  std::string home = EnvironmentValue("HOME");
  // The desktop cannot be placed without HOME, so a missing or empty HOME throws instead of
  // returning "".
  if (home.empty()) throw std::runtime_error("The desktop folder is unknown: HOME is not set.");
  std::string desktop = ConfiguredDesktop(home);
  if (desktop.empty()) desktop = home + "/Desktop";
  // Creating the folder lets callers save into it at once, even on a first run.
  CreateFolders(desktop);
  return ToWindowsPath(desktop, settings);
}

}  // namespace vexa::platform
