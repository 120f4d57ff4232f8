/*
 * Implements whole-file helpers over File. They read a file that may be missing, replace a file by
 * writing a temporary one and renaming it, hold an exclusive lock through an open File, and create
 * folders.
 */
#include "platform/home/atomic_file.h"

#include <filesystem>
#include <system_error>

#include "platform/fs/file.h"
#include "platform/process/current_process.h"

namespace vexa::platform {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code error;
  File file = File::Open(path, FileMode::kRead, error);
  // Only a missing file maps to nullopt; any other open error is rethrown as FileError naming the
  // path.
  if (error == std::errc::no_such_file_or_directory) return std::nullopt;
  if (error) throw FileError(error, "Cannot open", path);
  return file.ReadAll();
}

void ReplaceFileAtomically(const std::string& path, const std::string& contents) {
  // The process id suffix keeps writers in separate processes from sharing one temporary file.
  std::string temp = path + ".new." + std::to_string(CurrentProcessId());
  File file = File::Open(temp, FileMode::kCreateAlways);
  try {
    file.WriteAt(0, contents);
    file.Flush();
    // Assigning an empty File closes the temporary before the rename.
    file = File();
    std::filesystem::rename(temp, path);
  } catch (const std::system_error&) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
}

FileLock::FileLock(const std::string& path) : file_(File::Open(path, FileMode::kOpenAlways)) {
  // This call blocks until byte 0 is locked, and the lock lasts as long as file_ stays open.
  file_.Lock(0, 1, LockMode::kExclusive);
}

void CreateFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) throw std::system_error(error, "create folder " + path);
}

}  // namespace vexa::platform
