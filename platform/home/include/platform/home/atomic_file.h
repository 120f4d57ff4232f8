// Whole-file reads and replacements that other processes always see complete, and an
// exclusive lock between processes.
#pragma once

#include <optional>
#include <string>

#include "platform/fs/file.h"

namespace vexa::platform {

// The file's bytes, or nullopt when it does not exist. Throws FileError (a std::system_error)
// on any other failure.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file with `contents`: writes a new file beside it ("<path>.new.<process id>"),
// flushes it to disk and renames it over the old one, so a reader sees the old or the new file
// and never a mix, and a crash leaves the old file whole. Throws std::system_error on failure
// (the old file stays).
void ReplaceFileAtomically(const std::string& path, const std::string& contents);

// Holds an exclusive lock between processes on the file `path` (its first byte), creating
// the file when missing, from construction to destruction. Blocks until the lock is had.
// Throws FileError.
class FileLock {
 public:
  explicit FileLock(const std::string& path);

 private:
  File file_;  // closing it ends the lock
};

// Creates the folder and its missing parents. Throws std::system_error on failure.
void CreateFolders(const std::string& path);

}  // namespace vexa::platform
