// Drives and volumes: the subset of the scripting runtime's file-system object that the
// programs use (drive name, drive object, absolute path name, exists tests, folder creation)
// and the platform's volume information call, over the drive and share tables.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::platform {

// An error of the scripting runtime, with its run-time error number.
class ScriptingError : public std::runtime_error {
 public:
  enum Number : int {
    kInvalidArgument = 5,     // "Invalid procedure call or argument"
    kDeviceUnavailable = 68,  // "Device unavailable"
    kFileExists = 58,         // "File already exists"
    kPermissionDenied = 70,   // "Permission denied"
    kPathNotFound = 76,       // "Path not found"
  };
  ScriptingError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// The drive types as the scripting runtime numbers them.
enum class ScriptingDriveType : int {
  kUnknown = 0,
  kRemovable = 1,
  kFixed = 2,
  kNetwork = 3,
  kCdRom = 4,
  kRamDisk = 5,
};

struct DriveObject {
  std::string drive_letter;  // "D", or "" for a share
  std::string path;          // "D:" or "\\server\share"
  ScriptingDriveType type = ScriptingDriveType::kUnknown;
  std::string share_name;  // "\\server\share" for a network drive, else ""
  std::string volume_name;
  uint32_t serial_number = 0;
  std::string host_folder;
};

// "D:" for a path on a drive, "\\server\share" for a network path, "" when the path names
// no drive (a relative path). A host path gives the drive that holds it.
std::string GetDriveName(std::string_view path, const Settings& settings);

// The drive "D", "D:", "D:\" or "\\server\share". Throws ScriptingError: 68 for a drive or
// share that does not exist, 5 for an empty or malformed name.
DriveObject GetDrive(std::string_view drive_name, const Settings& settings);

// The full Windows path of `path`, taken from the current directory when relative, with "."
// and ".." resolved and every "/" as "\"; no final backslash except at a drive root. The case
// is kept as written.
std::string GetAbsolutePathName(std::string_view path, const Settings& settings);

bool DriveExists(std::string_view drive_name, const Settings& settings);
bool FileExists(std::string_view path, const Settings& settings);
bool FolderExists(std::string_view path, const Settings& settings);

// Creates one folder. Throws ScriptingError: 58 when it exists, 76 when its parent does not.
void CreateFolder(std::string_view path, const Settings& settings);

// The volume information call. `root_path` is a volume root with its final backslash ("D:\"
// or "\\server\share\"); the label must fit a buffer of `label_buffer_chars` characters with
// its terminating null. nullopt when the call fails.
struct VolumeInformation {
  std::string label;
  uint32_t serial_number = 0;
  uint32_t max_component_length = 255;
  std::string file_system;
};
std::optional<VolumeInformation> GetVolumeInformation(std::string_view root_path,
                                                      size_t label_buffer_chars,
                                                      const Settings& settings);

}  // namespace vexa::platform
