// Whole-file reads and replacements that other processes always see complete, and an
// exclusive lock between processes.
#pragma once

#include <optional>
#include <string>

namespace vexa::platform {

// The file's bytes, or nullopt when it does not exist. Throws std::system_error on any other
// failure.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file with `contents`: writes a new file beside it, flushes it to disk and
// renames it over the old one, so a reader sees the old or the new file and never a mix, and a
// crash leaves the old file whole. Throws std::system_error on failure (the old file stays).
void ReplaceFileAtomically(const std::string& path, const std::string& contents);

// Holds an exclusive advisory lock (flock) on `path`, creating the file when missing, from
// construction to destruction. Blocks until the lock is had.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// Creates the folder and its missing parents. Throws std::system_error on failure.
void CreateFolders(const std::string& path);

}  // namespace vexa::platform
