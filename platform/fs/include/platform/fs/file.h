// An open file: an owning, movable handle with reads and writes at an offset, size,
// truncation, flushing to disk and byte-range locks between processes.
//
// Every failure throws FileError, which names what was done, the file and the system's
// reason. Reads and writes at an offset move no shared position, so they need no seek.
//
// Locks are advisory ranges of bytes, shared or exclusive, that belong to this open of the
// file: another File of the same file, in this process or another, conflicts with them, and
// closing some other File of that file leaves them in place. A range may lie past the end of
// the file. The locks end with the File.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace vexa::platform {

// A failed operation on a file. what() reads "Cannot read /srv/data/x.dbf: Input/output
// error"; code() tells the kind (std::errc::no_such_file_or_directory, file_exists, ...).
class FileError : public std::system_error {
 public:
  FileError(std::error_code code, std::string_view action, const std::string& path);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

enum class FileMode {
  kRead,          // an existing file, for reading
  kReadWrite,     // an existing file, for reading and writing
  kCreateNew,     // a new file, for reading and writing; fails when the name is taken
  kCreateAlways,  // a new or emptied file, for reading and writing
  kOpenAlways,    // an existing file or else a new one, for reading and writing
};

enum class LockMode { kShared, kExclusive };

class File {
 public:
  // Opens `path`. Throws FileError.
  static File Open(const std::string& path, FileMode mode);
  // The same, reporting a failure in `error` (the File is then closed) instead of throwing.
  static File Open(const std::string& path, FileMode mode, std::error_code& error);
  // Creates a new file whose name is `prefix` followed by characters that make it unique
  // (path() gives it). Throws FileError.
  static File CreateUnique(const std::string& prefix);

  File() = default;  // no file
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool is_open() const;
  const std::string& path() const { return path_; }

  // Reads up to `length` bytes at `offset` into `buffer`; fewer only at the end of the file.
  // Returns how many were read.
  size_t ReadAt(uint64_t offset, char* buffer, size_t length) const;
  std::string ReadAt(uint64_t offset, size_t length) const;
  // Everything from the start to the end of the file.
  std::string ReadAll() const;
  // Writes all of `data` at `offset`.
  void WriteAt(uint64_t offset, std::string_view data);
  uint64_t Size() const;
  void Truncate(uint64_t size);
  // Waits until the file's data is on the disk.
  void Flush();

  // Tries once; false when another open of the file holds a conflicting lock.
  // REQUIRES (all three): length > 0.
  bool TryLock(uint64_t start, uint64_t length, LockMode mode);
  // Waits until the lock is had.
  void Lock(uint64_t start, uint64_t length, LockMode mode);
  // REQUIRES: the range was locked through this File.
  void Unlock(uint64_t start, uint64_t length) noexcept;

 private:
  File(intptr_t handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  [[noreturn]] void Fail(std::string_view action) const;

  static constexpr intptr_t kNoHandle = -1;
  intptr_t handle_ = kNoHandle;  // the system's descriptor or handle
  std::string path_;
};

// Holds a lock on a range of a File from construction (waiting for it) to destruction.
class ScopedFileLock {
 public:
  ScopedFileLock(File& file, uint64_t start, uint64_t length, LockMode mode)
      : file_(file), start_(start), length_(length) {
    file_.Lock(start, length, mode);
  }
  ~ScopedFileLock() { file_.Unlock(start_, length_); }
  ScopedFileLock(const ScopedFileLock&) = delete;
  ScopedFileLock& operator=(const ScopedFileLock&) = delete;

 private:
  File& file_;
  uint64_t start_, length_;
};

// Gives the file `from` the name `to` when no file has that name yet: true when done (`from`
// is gone), false when `to` exists (`from` stays). Throws FileError on any other failure.
bool RenameIfAbsent(const std::string& from, const std::string& to);

}  // namespace vexa::platform
