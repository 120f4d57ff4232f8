// The hive files in the platform home and the transactions on them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "hive.h"
#include "platform/registry/registry.h"

namespace vexa::platform::registry_internal {

// Where a predefined root lives: a hive and the key path inside it.
struct RootLocation {
  std::string hive;  // file name without folder; empty for the roots that hold nothing
  KeyPath prefix;
};

// The location of a predefined root, or nullopt when `root` is not one.
std::optional<RootLocation> LocateRoot(HKEY root);

// Reads the hive (an empty one when its file does not exist). Throws std::runtime_error for
// a malformed file and std::system_error when it cannot be read.
HiveKey ReadHive(const std::string& hive);

// One change: under the registry lock, reads the hive, runs `change` on it and, when that
// returns kErrorSuccess and sets `changed`, replaces the hive file atomically. Returns what
// `change` returned, kErrorBadDb for a malformed hive and kErrorRegistryIoFailed when the
// file cannot be read or written.
LONG ChangeHive(const std::string& hive,
                const std::function<LONG(HiveKey& root, bool& changed)>& change);

}  // namespace vexa::platform::registry_internal
