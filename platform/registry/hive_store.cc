/*
 * Locates the hive and key prefix for each predefined root, and runs changes on the hive files in
 * <platform home>/registry. ChangeHive serializes writers with a lock file in that folder, reads
 * the hive and applies the caller's change. It writes the whole file back atomically only when the
 * change succeeded and marked something changed. ReadHive reads without the lock.
 */
#include "hive_store.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/home/atomic_file.h"
#include "platform/home/settings.h"

namespace vexa::platform::registry_internal {
namespace {

std::string RegistryFolder() {
  return PlatformHome() + "/registry";
}
std::string HivePath(const std::string& hive) {
  return RegistryFolder() + "/" + hive + ".hive";
}

// Removes the new hive files that writers killed before their rename left behind.
// REQUIRES: the registry lock is held, so no writer is busy with one.
void RemoveAbandonedWrites(const std::string& hive) {
  std::string prefix = hive + ".hive.new.";
  std::error_code error;
  // Errors from listing or removing go into error and are ignored, so a leftover file never fails
  // the change.
  for (const auto& entry : std::filesystem::directory_iterator(RegistryFolder(), error)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace

// kHkeyClassesRoot and kHkeyCurrentConfig live inside the HKEY_LOCAL_MACHINE hive under a prefix.
// The two roots with an empty hive name read as empty, and ChangeHive refuses them with
// kErrorAccessDenied.
std::optional<RootLocation> LocateRoot(HKEY root) {
  switch (root) {
    case kHkeyClassesRoot:
      return RootLocation{"HKEY_LOCAL_MACHINE", {u"SOFTWARE", u"Classes"}};
    case kHkeyCurrentUser:
      return RootLocation{"HKEY_CURRENT_USER", {}};
    case kHkeyLocalMachine:
      return RootLocation{"HKEY_LOCAL_MACHINE", {}};
    case kHkeyUsers:
      return RootLocation{"HKEY_USERS", {}};
    case kHkeyCurrentConfig:
      return RootLocation{"HKEY_LOCAL_MACHINE",
                          {u"SYSTEM", u"CurrentControlSet", u"Hardware Profiles", u"Current"}};
    case kHkeyPerformanceData:
    case kHkeyDynData:
      return RootLocation{"", {}};
    default:
      return std::nullopt;
  }
}

HiveKey ReadHive(const std::string& hive) {
  if (hive.empty()) return HiveKey{};
  std::optional<std::string> text = ReadWholeFile(HivePath(hive));
  return text ? ParseHive(*text) : HiveKey{};
}

LONG ChangeHive(const std::string& hive,
                const std::function<LONG(HiveKey& root, bool& changed)>& change) {
  if (hive.empty()) return kErrorAccessDenied;
  try {
    // The folder must exist before the lock file inside it can be made.
    CreateFolders(RegistryFolder());
    FileLock lock(RegistryFolder() + "/registry.lock");
    RemoveAbandonedWrites(hive);
    HiveKey root = ReadHive(hive);
    bool changed = false;
    LONG status = change(root, changed);
    if (status == kErrorSuccess && changed) ReplaceFileAtomically(HivePath(hive), FormatHive(root));
    return status;
  } catch (const std::system_error&) {
    return kErrorRegistryIoFailed;
  } catch (const std::runtime_error&) {
    return kErrorBadDb;
  }
}

}  // namespace vexa::platform::registry_internal
