// The script host's shell object: its special folders and the shortcuts it writes.
//
// On this platform the desktop is the user's XDG desktop folder, and a shortcut is written
// as a freedesktop desktop entry (a ".desktop" file) that a desktop shows as a launcher:
// its command starts the target program with the arguments, in the working folder, with the
// icon. Paths are Windows paths, resolved through the platform's drive and share tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::platform {

// The special folder `name` in Windows form, as SpecialFolders of the shell object gives it;
// "" for a name it does not know. "Desktop" (any case) is the XDG desktop folder:
// XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else
// ~/Desktop. The folder is created when missing, as a desktop always exists on Windows.
// Throws std::runtime_error when HOME is not set or the folder cannot be created.
std::string SpecialFolders(std::string_view name, const Settings& settings);

// A shortcut, as CreateShortcut of the shell object gives it: fill the properties, then Save.
struct Shortcut {
  std::string path;  // the shortcut file, e.g. "Z:\home\u\Desktop\Vexa.lnk"
  std::string target_path;
  std::string arguments;  // one command-line string, split as the started program splits it
  std::string working_directory;
  int16_t window_style = 1;
  std::string icon_location;  // file name, optionally followed by "," and an icon index

  // The desktop entry's host path: `path` with ".lnk" (any case) replaced by ".desktop",
  // or ".desktop" appended. nullopt when the path's drive or share is unknown.
  std::optional<std::string> EntryHostPath(const Settings& settings) const;

  // The desktop entry's text.
  std::string EntryText(const Settings& settings) const;

  // Writes the entry, replacing an existing one, as an executable file (desktops only trust
  // executable launchers). Throws std::runtime_error "Unable to save shortcut "<path>"."
  void Save(const Settings& settings) const;
};

}  // namespace vexa::platform
