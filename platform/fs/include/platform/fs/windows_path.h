// Windows paths over the host file system.
//
// Paths inside the system are Windows paths: "D:\App\Sys", "\\srv\data\x". The drive table
// of the settings maps letters to host folders and the share table maps "\\server\share" to
// host folders. Both "\" and "/" separate. A path that starts with "/" is taken as a host
// path, so "/srv/acct" and "Z:\srv\acct" name the same folder while Z: is the host root.
// Each element is matched case-insensitively against what exists on the host, because the
// application names its files in any case; elements that do not exist yet keep the case
// they were given, so new files can be named.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::platform {

// The host path that `path` names, or nullopt when its drive or share is not in the tables.
// "." and ".." are resolved by name and never climb above the drive or share root. A
// relative path is taken from the current directory; "\x" is x on the current directory's
// drive.
std::optional<std::string> ToHostPath(std::string_view path, const Settings& settings);
std::optional<std::string> ToHostPath(std::string_view path);  // with LoadSettings()

// The Windows form of an absolute host path: the drive whose host folder holds it (the
// longest match), then the rest with backslashes ("X:\" at the root of the drive). A path
// outside every drive comes back unchanged.
std::string ToWindowsPath(std::string_view host_path, const Settings& settings);

// The process's current directory in Windows form, as the platform's current-directory call
// returns it: no trailing backslash, except at the root of a drive.
std::string CurrentDirectory(const Settings& settings);
std::string CurrentDirectory();  // with LoadSettings()

}  // namespace vexa::platform
