/*
 * Turns the settings text into a Settings value and caches it for the process. ParseSettings
 * starts from drive Z: at the host root, parses the text with IniDocument, hands each section by
 * the first word of its name to a parser that validates values and throws naming the line, then
 * sorts the drives. LoadSettings returns the cached shared Settings unless the path or file stamp
 * has changed or the stamp is too fresh to trust, and it parses again only when the text differs.
 * EditSettings edits under a file lock, checks that the result parses, replaces the file
 * atomically and empties the cache.
 */
#include "platform/home/settings.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "platform/fs/file_stamp.h"
#include "platform/home/atomic_file.h"
#include "platform/time/civil_time.h"

namespace vexa::platform {
namespace {

// Every parse error goes through here, so the message carries the settings.ini line; LoadSettings
// later adds the path in front.
[[noreturn]] void Fail(int line, const std::string& message) {
  throw std::runtime_error("settings.ini line " + std::to_string(line) + ": " + message);
}

// One table serves both ParseDriveType and DriveTypeName, so the names written can be read back.
const std::pair<const char*, DriveType> kDriveTypeNames[] = {
    {"unknown", DriveType::kUnknown}, {"removable", DriveType::kRemovable},
    {"fixed", DriveType::kFixed},     {"network", DriveType::kNetwork},
    {"cdrom", DriveType::kCdRom},     {"ramdisk", DriveType::kRamDisk},
};

DriveType ParseDriveType(const std::string& text, int line) {
  for (const auto& [name, type] : kDriveTypeNames) {
    if (EqualsIgnoreCase(text, name)) return type;
  }
  Fail(line, "unknown drive type '" + text + "'");
}

uint32_t ParseSerial(std::string text, int line) {
  // Dashes are removed wherever they stand, so "1A2B-3C4D" and "1A2B3C4D" both give 0x1A2B3C4D; an
  // empty or all-dash value gives serial 0.
  text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
  if (text.empty()) return 0;
  // At most eight hex digits always fit uint32_t, so the cast of stoul's result keeps every digit.
  if (text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    Fail(line, "volume serial must be up to eight hexadecimal digits");
  }
  return static_cast<uint32_t>(std::stoul(text, nullptr, 16));
}

int ParseInt(const std::string& text, int line) {
  size_t used = 0;
  int value = 0;
  try {
    // stoi throws when there are no digits or the number is out of range for int, and both cases
    // fall to the same error; used must reach the end of the text, so "12x" fails.
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size()) Fail(line, "expected a number, got '" + text + "'");
  return value;
}

// "2026-12-11T08:00:00Z" or "2026-12-11 08:00:00" (UTC).
int64_t ParseUtcTime(const std::string& text, int line) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char sep = 0;
  int consumed = 0;
  std::optional<int64_t> seconds;
  // %n records how far the scan got, and only an empty rest or a single 'Z' may follow the
  // seconds; a time that UnixSecondsOfUtc turns into no value fails like a malformed one.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &year, &month, &day, &sep, &hour,
                  &minute, &second, &consumed) == 7 &&
      (sep == 'T' || sep == ' ') &&
      (text.substr(static_cast<size_t>(consumed)) == "" ||
       text.substr(static_cast<size_t>(consumed)) == "Z")) {
    seconds = UnixSecondsOfUtc(year, month, day, hour, minute, second);
  }
  if (!seconds) Fail(line, "expected a UTC time like 2026-12-11T08:00:00Z, got '" + text + "'");
  return *seconds;
}

// "fixed <UTC time>" or "offset <+/-seconds>".
void ParseClock(const std::string& text, int line, ServerClockEntry& clock) {
  // rfind(prefix, 0) == 0 tests for the prefix, so the keyword is case-sensitive and must be
  // followed by a blank.
  if (text.rfind("fixed ", 0) == 0) {
    clock.fixed_utc_seconds = ParseUtcTime(std::string(TrimBlanks(text.substr(6))), line);
  } else if (text.rfind("offset ", 0) == 0) {
    std::string number(TrimBlanks(text.substr(7)));
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    clock.offset_seconds = ParseInt(number, line);
  } else {
    Fail(line, "clock must be 'fixed <time>' or 'offset <seconds>'");
  }
}

std::string HostFolder(const std::string& text, int line) {
  // Trailing slashes are trimmed but the root "/" is kept, so "/srv/acct/" becomes "/srv/acct".
  if (text.empty() || text[0] != '/') Fail(line, "path must be an absolute host path");
  std::string path = text;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void ParseDrive(const IniDocument::Section& section, std::string_view name, Settings& settings) {
  // name is the part after "drive ", so "drive SS" or a bare "drive" fails here.
  if (name.size() != 1 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
    Fail(section.line, "drive sections are named [drive X] with one letter");
  }
  DriveEntry drive;
  drive.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  for (const auto& entry : section.entries) {
    if (EqualsIgnoreCase(entry.key, "path")) {
      drive.host_folder = HostFolder(entry.value, entry.line);
    } else if (EqualsIgnoreCase(entry.key, "type")) {
      drive.type = ParseDriveType(entry.value, entry.line);
    } else if (EqualsIgnoreCase(entry.key, "share")) {
      drive.share = entry.value;
    } else if (EqualsIgnoreCase(entry.key, "label")) {
      drive.label = entry.value;
    } else if (EqualsIgnoreCase(entry.key, "serial")) {
      drive.serial = ParseSerial(entry.value, entry.line);
    }
  }
  // This is checked after all entries are read, so the order of the keys within the section does
  // not matter.
  if (drive.host_folder.empty() && drive.share.empty()) {
    Fail(section.line, "a drive needs a path or a share");
  }
  // A later section for the same letter, Z: included, replaces the earlier drive instead of adding
  // a second one.
  std::erase_if(settings.drives, [&](const DriveEntry& d) { return d.letter == drive.letter; });
  settings.drives.push_back(drive);
}

void ParseShare(const IniDocument::Section& section, std::string_view unc, Settings& settings) {
  // The name must start with "\\", contain another backslash after the server part and have at
  // least five characters, as "\\a\b" does.
  if (unc.size() < 5 || unc.substr(0, 2) != "\\\\" || unc.find('\\', 2) == std::string::npos) {
    Fail(section.line, "share sections are named [share \\\\server\\share]");
  }
  ShareEntry share{std::string(unc), ""};
  for (const auto& entry : section.entries) {
    if (EqualsIgnoreCase(entry.key, "path"))
      share.host_folder = HostFolder(entry.value, entry.line);
  }
  if (share.host_folder.empty()) Fail(section.line, "a share needs a path");
  settings.shares.push_back(share);
}

void ParseServer(const IniDocument::Section& section, std::string_view name, Settings& settings) {
  ServerClockEntry clock;
  // The server name is kept as written; sections with the same name are all appended, and
  // FindServerClock returns the first.
  clock.server = std::string(name);
  for (const auto& entry : section.entries) {
    if (EqualsIgnoreCase(entry.key, "clock")) {
      ParseClock(entry.value, entry.line, clock);
    } else if (EqualsIgnoreCase(entry.key, "timezone")) {
      clock.timezone_minutes = ParseInt(entry.value, entry.line);
    }
  }
  settings.server_clocks.push_back(clock);
}

void ParseLocale(const IniDocument::Section& section, Settings& settings) {
  for (const auto& entry : section.entries) {
    if (EqualsIgnoreCase(entry.key, "codepage")) {
      settings.ansi_code_page = ParseInt(entry.value, entry.line);
      // Only code pages 1252 and 1258 are accepted.
      if (settings.ansi_code_page != 1252 && settings.ansi_code_page != 1258) {
        Fail(entry.line, "the ANSI code page is 1252 or 1258");
      }
    } else if (EqualsIgnoreCase(entry.key, "shortdate")) {
      // The short date format is stored without any check.
      settings.short_date_format = entry.value;
    }
  }
}

// Splits "drive Z" into its kind and name.
std::pair<std::string_view, std::string_view> SplitSectionName(std::string_view name) {
  // Only the first blank splits the name, so "share \\server\share" keeps its whole UNC; a name
  // without a blank gets an empty name part, which ParseDrive rejects.
  size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return {name, {}};
  return {name.substr(0, blank), TrimBlanks(name.substr(blank + 1))};
}

// A file changed twice within one tick of the file system's clock can keep its stamp, so a
// stamp taken less than this after the file's last change is not trusted: the file is read
// again, and parsed again only when its text differs.
constexpr auto kStampSettleTime = std::chrono::seconds(2);

// The settings file as last read.
struct SettingsCache {
  // Guards every field below; LoadSettings and EditSettings both take it before touching the
  // cache.
  std::mutex mutex;
  std::string path;
  FileStamp stamp;  // taken before the read
  // Wall-clock time taken just before the read; Trusts compares it with the file's modification
  // time.
  std::chrono::system_clock::time_point read_at;
  // Kept so that a read whose text has not changed can skip parsing and return the same shared
  // Settings.
  std::string text;
  std::shared_ptr<const Settings> settings;  // null: nothing cached

  // For an existing file the stamp is trusted only when the read came at least kStampSettleTime
  // after its modification time; the stamp of a missing file is trusted at once.
  bool Trusts(const std::string& file, const FileStamp& now) const {
    return settings && path == file && stamp == now &&
           (!now.exists || read_at - now.modified >= kStampSettleTime);
  }
};

SettingsCache& Cache() {
  // A function-local static, built on first use, with initialisation that is thread-safe under the
  // language rules.
  static SettingsCache cache;
  return cache;
}

}  // namespace

const DriveEntry* Settings::FindDrive(char letter) const {
  // Letters are stored upper case, so comparing with the upper-cased argument makes the lookup
  // ignore case.
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const auto& drive : drives) {
    if (drive.letter == upper) return &drive;
  }
  return nullptr;
}

const ShareEntry* Settings::FindShare(std::string_view unc) const {
  for (const auto& share : shares) {
    if (EqualsIgnoreCase(share.unc, unc)) return &share;
  }
  return nullptr;
}

const ServerClockEntry* Settings::FindServerClock(std::string_view server) const {
  for (const auto& clock : server_clocks) {
    if (EqualsIgnoreCase(clock.server, server)) return &clock;
  }
  return nullptr;
}

std::string PlatformHome() {
  // An empty VEXA_HOME counts as unset, and without HOME the base falls back to /tmp.
  if (const char* home = std::getenv("VEXA_HOME"); home && *home) return home;
  const char* user_home = std::getenv("HOME");
  return std::string(user_home && *user_home ? user_home : "/tmp") + "/.local/share/vexa";
}

std::string SettingsPath() {
  return PlatformHome() + "/settings.ini";
}

Settings ParseSettings(std::string_view text) {
  Settings settings;
  // Z: at the host root exists before any section, so a [drive Z] section replaces it and a file
  // without drives still has it.
  settings.drives.push_back(DriveEntry{'Z', "/", DriveType::kFixed, "", "", 0});
  for (const auto& section : IniDocument::Parse(text).Sections()) {
    auto [kind, name] = SplitSectionName(section.name);
    if (EqualsIgnoreCase(kind, "drive")) {
      ParseDrive(section, name, settings);
    } else if (EqualsIgnoreCase(kind, "share")) {
      ParseShare(section, name, settings);
    } else if (EqualsIgnoreCase(kind, "server")) {
      ParseServer(section, name, settings);
    } else if (EqualsIgnoreCase(kind, "locale")) {
      ParseLocale(section, settings);
    } else if (EqualsIgnoreCase(kind, "environment")) {
      for (const auto& entry : section.entries)
        settings.environment.emplace_back(entry.key, entry.value);
    }
    // Other sections belong to other stand-ins and are left to them.
  }
  // Sorting comes last because ParseDrive appends each drive, so a replaced Z: sits at the end
  // until this point.
  std::sort(settings.drives.begin(), settings.drives.end(),
            [](const DriveEntry& a, const DriveEntry& b) { return a.letter < b.letter; });
  return settings;
}

std::shared_ptr<const Settings> LoadSettings() {
  std::string path = SettingsPath();
  // The stamp is taken before the read, so a change made after it shows up as a different stamp on
  // the next call.
  FileStamp stamp = StampOf(path);
  SettingsCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (cache.Trusts(path, stamp)) return cache.settings;
  auto read_at = std::chrono::system_clock::now();
  // A missing file reads as empty text, which parses to the defaults; a read that throws
  // std::system_error leaves the cache as it was.
  std::string text = ReadWholeFile(path).value_or("");
  // A read with identical text keeps the same shared_ptr, so callers can compare pointers to see
  // whether the settings really changed.
  if (!cache.settings || cache.path != path || cache.text != text) {
    try {
      cache.settings = std::make_shared<const Settings>(ParseSettings(text));
    } catch (const std::runtime_error& error) {
      // Emptying the cache on an error makes every later call read and throw again instead of
      // returning stale settings.
      cache.settings = nullptr;
      throw std::runtime_error(path + ": " + error.what());
    }
    cache.path = path;
    cache.text = std::move(text);
  }
  // The stamp and read time are updated even when nothing was parsed, so a stamp that has settled
  // becomes trusted.
  cache.stamp = stamp;
  cache.read_at = read_at;
  return cache.settings;
}

void EditSettings(const std::function<void(IniDocument&)>& edit) {
  std::string home = PlatformHome();
  CreateFolders(home);
  // The lock file sits in the home created just above, so processes take turns through their read,
  // edit and write steps.
  FileLock lock(home + "/settings.lock");
  std::string path = SettingsPath();
  IniDocument doc = IniDocument::Parse(ReadWholeFile(path).value_or(""));
  edit(doc);
  std::string text = doc.Format();
  ParseSettings(text);  // never store a file that cannot be read back
  ReplaceFileAtomically(path, text);
  std::lock_guard forget(Cache().mutex);
  // An empty cache fails Trusts, so the next LoadSettings in this process reads the file again
  // even if the new stamp equals the old one.
  Cache().settings = nullptr;
}

void SetDriveSection(IniDocument& doc, const DriveEntry& drive) {
  std::string section = std::string("drive ") + drive.letter;
  // Removing the section first drops keys that the entry no longer has, such as a share.
  doc.RemoveSection(section);
  if (!drive.host_folder.empty()) doc.Set(section, "path", drive.host_folder);
  doc.Set(section, "type", DriveTypeName(drive.type));
  if (!drive.share.empty()) doc.Set(section, "share", drive.share);
  // label and serial are always written; a serial of 0 is written as "0000-0000".
  doc.Set(section, "label", drive.label);
  doc.Set(section, "serial", FormatSerial(drive.serial));
}

std::string DriveTypeName(DriveType type) {
  for (const auto& [name, value] : kDriveTypeNames) {
    if (value == type) return name;
  }
  return "unknown";
}

std::string FormatSerial(uint32_t serial) {
  char text[10];
  // Ten bytes hold four digits, a dash, four digits and the NUL; for example, 0x1A2B3C4D gives
  // "1A2B-3C4D".
  std::snprintf(text, sizeof text, "%04X-%04X", serial >> 16, serial & 0xFFFF);
  return text;
}

}  // namespace vexa::platform
