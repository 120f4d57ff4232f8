/*
 * Answers the scripting runtime's drive and path queries from the settings' drive and share
 * tables. Names are classified as drive letter, network path or host path, split into elements on
 * either separator, and looked up with FindDrive, FindShare or DriveOfShare. Host paths starting
 * with "/" are first put into Windows form and then follow the same rules. Failures come back as
 * ScriptingError numbers from GetDrive and CreateFolder, as nullopt from GetVolumeInformation and
 * as false from the exists tests. File and folder tests go through ToHostPath and standard file
 * system calls that report errors through error codes.
 */
#include "platform/fs/drives.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/fs/windows_path.h"
#include "platform/home/ini_document.h"

namespace vexa::platform {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Only the two-character prefix is checked, so "D:" and "D:x" both qualify.
bool IsDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool IsUnc(std::string_view path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// Separators of either kind split the path, and empty pieces are dropped, so "\\srv\data\" and
// "//srv//data" both give [srv, data].
std::vector<std::string> Elements(std::string_view path) {
  std::vector<std::string> elements;
  std::string current;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!current.empty()) elements.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) elements.push_back(current);
  return elements;
}

// "\\server\share" of a network path, or "" when it has no share part.
std::string UncRoot(std::string_view path) {
  // Takes the first two elements without checking for a network path; every caller tests IsUnc
  // first.
  std::vector<std::string> elements = Elements(path);
  if (elements.size() < 2) return "";
  return "\\\\" + elements[0] + "\\" + elements[1];
}

ScriptingDriveType ScriptingType(DriveType type) {
  switch (type) {
    case DriveType::kRemovable:
      return ScriptingDriveType::kRemovable;
    case DriveType::kFixed:
      return ScriptingDriveType::kFixed;
    case DriveType::kNetwork:
      return ScriptingDriveType::kNetwork;
    case DriveType::kCdRom:
      return ScriptingDriveType::kCdRom;
    case DriveType::kRamDisk:
      return ScriptingDriveType::kRamDisk;
    default:
      return ScriptingDriveType::kUnknown;
  }
}

std::string FileSystemName(DriveType type) {
  switch (type) {
    case DriveType::kRemovable:
      return "FAT32";
    case DriveType::kCdRom:
      return "CDFS";
    default:
      return "NTFS";
  }
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The drive of the table that a network drive maps to this share, if any.
const DriveEntry* DriveOfShare(std::string_view unc, const Settings& settings) {
  // The first match in table order wins, compared without regard to case.
  for (const auto& drive : settings.drives) {
    if (!drive.share.empty() && EqualsIgnoreCase(drive.share, unc)) return &drive;
  }
  return nullptr;
}

}  // namespace

std::string GetDriveName(std::string_view path, const Settings& settings) {
  if (IsDriveLetter(path)) return std::string(path.substr(0, 2));
  if (IsUnc(path)) return UncRoot(path);
  if (!path.empty() && path[0] == '/') return GetDriveName(ToWindowsPath(path, settings), settings);
  return "";
}

DriveObject GetDrive(std::string_view name, const Settings& settings) {
  DriveObject drive;
  if (IsUnc(name)) {
    std::string unc = UncRoot(name);
    // Exactly two elements are required. "\\srv\data\" passes because the empty tail is dropped,
    // but "\\srv\data\x" is a malformed name (5), not an unknown share.
    if (unc.empty() || Elements(name).size() != 2) {
      throw ScriptingError(ScriptingError::kInvalidArgument, "Invalid procedure call or argument");
    }
    const ShareEntry* share = settings.FindShare(unc);
    if (share == nullptr)
      throw ScriptingError(ScriptingError::kDeviceUnavailable, "Device unavailable");
    drive.path = unc;
    drive.type = ScriptingDriveType::kNetwork;
    drive.share_name = unc;
    drive.host_folder = share->host_folder;
    // Without a drive letter mapped to this share, the volume name stays empty and the serial
    // stays 0.
    if (const DriveEntry* mapped = DriveOfShare(unc, settings)) {
      drive.volume_name = mapped->label;
      drive.serial_number = mapped->serial;
    }
    return drive;
  }
  // Accepted forms are "D", "D:", "D:\" and "D:/". Anything else, including "", is error 5.
  bool letter_only = name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
  bool well_formed =
      letter_only ||
      (IsDriveLetter(name) && (name.size() == 2 || (name.size() == 3 && IsSeparator(name[2]))));
  if (!well_formed) {
    throw ScriptingError(ScriptingError::kInvalidArgument, "Invalid procedure call or argument");
  }
  const DriveEntry* entry = settings.FindDrive(name[0]);
  if (entry == nullptr)
    throw ScriptingError(ScriptingError::kDeviceUnavailable, "Device unavailable");
  drive.drive_letter = std::string(1, entry->letter);
  drive.path = drive.drive_letter + ":";
  drive.type = ScriptingType(entry->type);
  if (entry->type == DriveType::kNetwork) drive.share_name = entry->share;
  drive.volume_name = entry->label;
  drive.serial_number = entry->serial;
  // The drive root's host folder, or "" when ToHostPath cannot map it.
  drive.host_folder = ToHostPath(drive.path + "\\", settings).value_or("");
  return drive;
}

bool DriveExists(std::string_view name, const Settings& settings) {
  // Any ScriptingError counts as absent, so a malformed name also gives false. Other exceptions
  // pass through.
  try {
    GetDrive(name, settings);
    return true;
  } catch (const ScriptingError&) {
    return false;
  }
}

std::string GetAbsolutePathName(std::string_view path, const Settings& settings) {
  std::string root;
  std::vector<std::string> elements;
  if (IsUnc(path)) {
    std::vector<std::string> all = Elements(path);
    // A network path without a share part is returned as written.
    if (all.size() < 2) return std::string(path);
    root = "\\\\" + all[0] + "\\" + all[1];
    elements.assign(all.begin() + 2, all.end());
  } else if (!path.empty() && path[0] == '/') {
    return GetAbsolutePathName(ToWindowsPath(path, settings), settings);
  } else {
    std::string current = CurrentDirectory(settings);
    std::string full;
    if (IsDriveLetter(path)) {
      // With current directory "C:\App": "C:x" gives "C:\App\x", "D:x" gives "D:\x", and "C:\x"
      // stays rooted.
      bool rooted = path.size() > 2 && IsSeparator(path[2]);
      bool same_drive = std::toupper(static_cast<unsigned char>(path[0])) ==
                        std::toupper(static_cast<unsigned char>(current[0]));
      // "D:x" is relative to the current directory when that is on D:, else to D:'s root.
      full = rooted || !same_drive
                 ? std::string(path.substr(0, 2)) + "\\" + std::string(path.substr(2))
                 : current + "\\" + std::string(path.substr(2));
    } else if (!path.empty() && IsSeparator(path[0])) {
      // A rooted path without a letter takes the current directory's drive: "\x" becomes "C:\x".
      full = current.substr(0, 2) + std::string(path);
    } else {
      full = current + "\\" + std::string(path);
    }
    root = full.substr(0, 2);
    elements = Elements(full.substr(2));
  }
  std::vector<std::string> kept;
  // "." and ".." are resolved by name. ".." at the root is dropped, so "C:\..\x" gives "C:\x".
  for (const auto& element : elements) {
    if (element == ".") continue;
    if (element == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(element);
  }
  std::string result = root;
  for (const auto& element : kept) result += "\\" + element;
  // A bare drive root gets its backslash back: "C:" becomes "C:\".
  if (result.size() == 2 && result[1] == ':') result += "\\";
  return result;
}

bool FileExists(std::string_view path, const Settings& settings) {
  std::optional<std::string> host = ToHostPath(path, settings);
  std::error_code error;
  return host && std::filesystem::is_regular_file(*host, error);
}

bool FolderExists(std::string_view path, const Settings& settings) {
  std::optional<std::string> host = ToHostPath(path, settings);
  return host && IsFolder(*host);
}

void CreateFolder(std::string_view path, const Settings& settings) {
  std::optional<std::string> host = ToHostPath(path, settings);
  if (!host) throw ScriptingError(ScriptingError::kPathNotFound, "Path not found");
  std::error_code error;
  if (std::filesystem::create_directory(*host, error)) return;
  if (!error || error == std::errc::file_exists) {  // no error: the folder was there already
    throw ScriptingError(ScriptingError::kFileExists, "File already exists");
  }
  // A missing parent, or a parent that is a file, gives 76. Every other failure is reported as 70.
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    throw ScriptingError(ScriptingError::kPathNotFound, "Path not found");
  }
  throw ScriptingError(ScriptingError::kPermissionDenied, "Permission denied");
}

std::optional<VolumeInformation> GetVolumeInformation(std::string_view root_path,
                                                      size_t label_buffer_chars,
                                                      const Settings& settings) {
  std::string label;
  uint32_t serial = 0;
  // Shares keep this network type; drive letters replace it with their table type.
  DriveType type = DriveType::kNetwork;
  std::string folder;
  if (IsUnc(root_path)) {
    std::string unc = UncRoot(root_path);
    // The root must be exactly "\\server\share" with a final separator; a longer path fails.
    if (unc.empty() || Elements(root_path).size() != 2 || !IsSeparator(root_path.back())) {
      return std::nullopt;
    }
    const ShareEntry* share = settings.FindShare(unc);
    if (share == nullptr) return std::nullopt;
    folder = share->host_folder;
    if (const DriveEntry* mapped = DriveOfShare(unc, settings)) {
      label = mapped->label;
      serial = mapped->serial;
    }
  } else {
    if (!IsDriveLetter(root_path) || root_path.size() != 3 || !IsSeparator(root_path[2])) {
      return std::nullopt;
    }
    const DriveEntry* drive = settings.FindDrive(root_path[0]);
    if (drive == nullptr) return std::nullopt;
    // An unmapped root gives "", which the folder test below rejects.
    folder = ToHostPath(root_path, settings).value_or("");
    label = drive->label;
    serial = drive->serial;
    type = drive->type;
  }
  if (!IsFolder(folder)) return std::nullopt;                      // the device is not ready
  // The label needs room for its terminating null: "DATA" needs a buffer of at least 5.
  if (label.size() + 1 > label_buffer_chars) return std::nullopt;  // the buffer is too small
  return VolumeInformation{label, serial, 255, FileSystemName(type)};
}

}  // namespace vexa::platform
