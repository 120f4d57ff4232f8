// The platform home and its settings file.
//
// All machine state of the stand-ins lives under one folder, the platform home: $VEXA_HOME,
// or ~/.local/share/vexa when unset. Its settings file, settings.ini, holds the drive table,
// the share table, the server clocks, the ANSI code page, the short date format and
// environment variables, in the format documented in README.md. A missing file means the
// defaults: drive Z: is the host root, code page 1252, short dates dd/MM/yyyy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/home/ini_document.h"

namespace vexa::platform {

// The drive types as the platform's drive-type call numbers them.
enum class DriveType : int {
  kUnknown = 0,
  kRemovable = 2,
  kFixed = 3,
  kNetwork = 4,
  kCdRom = 5,
  kRamDisk = 6,
};

struct DriveEntry {
  char letter = 'Z';        // upper case
  std::string host_folder;  // absolute host path
  DriveType type = DriveType::kFixed;
  std::string share;    // \\server\share for a network drive, else empty
  std::string label;    // volume label
  uint32_t serial = 0;  // volume serial number
};

struct ShareEntry {
  std::string unc;          // \\server\share
  std::string host_folder;  // absolute host path
};

// How a server's clock is read. Without an entry a server that is in the share table gives
// the time stamp its file system puts on a new file.
struct ServerClockEntry {
  std::string server;
  std::optional<int64_t> fixed_utc_seconds;  // pinned to this instant (seconds since 1970)
  int64_t offset_seconds = 0;                // otherwise: this machine's clock plus this
  std::optional<int> timezone_minutes;       // minutes west of UTC; unset: this machine's
};

struct Settings {
  std::vector<DriveEntry> drives;  // sorted by letter; always holds Z: unless remapped
  std::vector<ShareEntry> shares;
  std::vector<ServerClockEntry> server_clocks;
  int ansi_code_page = 1252;
  std::string short_date_format = "dd/MM/yyyy";
  std::vector<std::pair<std::string, std::string>> environment;

  const DriveEntry* FindDrive(char letter) const;           // any case
  const ShareEntry* FindShare(std::string_view unc) const;  // case-insensitive
  const ServerClockEntry* FindServerClock(std::string_view server) const;
};

// $VEXA_HOME, or ~/.local/share/vexa when unset. The folder is not created.
std::string PlatformHome();
std::string SettingsPath();

// Throws std::runtime_error naming the line for a malformed entry.
Settings ParseSettings(std::string_view text);

// The settings of the platform home (the defaults when the file does not exist). The file is
// read and parsed again only when it has changed since the last call (its stamp tells); the
// settings returned never change. Throws std::runtime_error naming the file and the line for
// a malformed file, and std::system_error for one that cannot be read.
std::shared_ptr<const Settings> LoadSettings();

// Edits the settings file under a lock between processes and replaces it atomically, so
// concurrent edits by several processes are all kept. Creates the home when missing. The
// next LoadSettings() in this process sees the edit.
void EditSettings(const std::function<void(IniDocument&)>& edit);

// Writes a drive's section into the document (replacing an existing one).
void SetDriveSection(IniDocument& doc, const DriveEntry& drive);

std::string DriveTypeName(DriveType type);
std::string FormatSerial(uint32_t serial);  // "1A2B-3C4D"

}  // namespace vexa::platform
