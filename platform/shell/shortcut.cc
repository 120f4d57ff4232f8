/*
 * Turns a Windows shortcut into a freedesktop desktop entry. EntryHostPath maps the shortcut's
 * folder to a host path and names the file after the shortcut. EntryText builds the Exec line from
 * the target's host path and the split arguments, quoting each argument for the launcher, then
 * escapes every value. Save writes the text atomically, sets it executable, and turns any failure
 * into one message naming the shortcut.
 */
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "platform/fs/windows_path.h"
#include "platform/home/atomic_file.h"
#include "platform/home/ini_document.h"
#include "platform/process/command_line.h"
#include "platform/shell/shell.h"

namespace vexa::platform {
namespace {

// A desktop entry's string value: backslashes and control characters escaped.
std::string EscapeValue(std::string_view text) {
  // Escapes a backslash as "\\\\" and a tab, CR or LF as a two-character sequence. All other bytes
  // are copied unchanged.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One argument of an Exec line: quoted when it holds a character the launcher would read
// otherwise, with ", `, $ and \ escaped inside the quotes; % doubled as it starts field codes.
std::string ExecArgument(std::string_view argument) {
  // Any of these characters forces quoting. An empty argument is quoted too, so it survives as "".
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
  std::string out = quote ? "\"" : "";
  for (char c : argument) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    // "50%" becomes "50%%" whether or not the argument is quoted.
    if (c == '%') out += '%';
  }
  return quote ? out + "\"" : out;
}

// An empty path stays empty. A path whose drive or share is unknown is kept as given.
std::string HostPathOr(std::string_view path, const Settings& settings) {
  if (path.empty()) return "";
  return ToHostPath(path, settings).value_or(std::string(path));
}

// The file part of an icon location "file,index".
std::string_view IconFile(std::string_view location) {
  // "shell.dll,3" and "app.ico,-2" give the file part. "a,b" and "x," are returned whole, because
  // the text after the comma must be a nonempty run of digits and '-'.
  size_t comma = location.rfind(',');
  if (comma == std::string_view::npos || comma + 1 == location.size()) return location;
  for (char c : location.substr(comma + 1)) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') return location;
  }
  return location.substr(0, comma);
}

// The shortcut's name: the file name without its folder and ".lnk".
std::string_view ShortcutName(std::string_view path) {
  size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() >= 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".lnk")) {
    name.remove_suffix(4);
  }
  return name;
}

}  // namespace

std::optional<std::string> Shortcut::EntryHostPath(const Settings& settings) const {
  size_t slash = path.find_last_of("\\/");
  // With no separator, the shortcut lies in the current folder ".". Otherwise the folder keeps its
  // trailing separator.
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::optional<std::string> host = ToHostPath(folder, settings);
  if (!host) return std::nullopt;
  if (!host->ends_with('/')) *host += '/';
  return *host + std::string(ShortcutName(path)) + ".desktop";
}

std::string Shortcut::EntryText(const Settings& settings) const {
  std::string exec = ExecArgument(HostPathOr(target_path, settings));
  for (const std::string& argument : SplitArguments(arguments))
    exec += " " + ExecArgument(argument);
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapeValue(ShortcutName(path)) + "\n";
  // Both escapes apply to the Exec line. The argument a\b becomes "a\\b" inside quotes, then
  // "a\\\\b" after EscapeValue.
  text += "Exec=" + EscapeValue(exec) + "\n";
  if (!working_directory.empty()) {
    text += "Path=" + EscapeValue(HostPathOr(working_directory, settings)) + "\n";
  }
  if (!icon_location.empty()) {
    text += "Icon=" + EscapeValue(HostPathOr(IconFile(icon_location), settings)) + "\n";
  }
  text += "Terminal=false\n";
  // The window style has no desktop-entry key, so it is kept in an X- extension key.
  text += "X-Vexa-WindowStyle=" + std::to_string(window_style) + "\n";
  return text;
}

void Shortcut::Save(const Settings& settings) const {
  std::optional<std::string> host = EntryHostPath(settings);
  try {
    // The unknown drive is thrown inside the try, so it yields the same message as any write
    // failure.
    if (!host) throw std::runtime_error("unknown drive");
    ReplaceFileAtomically(*host, EntryText(settings));
    namespace fs = std::filesystem;
    // The mode is 0755. Desktops only launch executable entries.
    fs::permissions(*host, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  } catch (const std::exception&) {
    throw std::runtime_error("Unable to save shortcut \"" + path + "\".");
  }
}

}  // namespace vexa::platform
