// File over POSIX descriptors. Locks are open-file-description locks (F_OFD_SETLK), which
// belong to one open of the file, unlike the process-wide F_SETLK locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/file.h"

namespace vexa::platform {
namespace {

// O_EXCL makes kCreateNew fail when the name is taken, and O_TRUNC empties an existing file for
// kCreateAlways. Every mode except kRead opens for writing.
int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::kRead:
      return O_RDONLY;
    case FileMode::kReadWrite:
      return O_RDWR;
    case FileMode::kCreateNew:
      return O_RDWR | O_CREAT | O_EXCL;
    case FileMode::kCreateAlways:
      return O_RDWR | O_CREAT | O_TRUNC;
    case FileMode::kOpenAlways:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

// A zero length would lock from `start` to the end of the file and beyond. Ranges past the current
// end are accepted.
struct flock Range(short type, uint64_t start, uint64_t length) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(start);
  lock.l_len = static_cast<off_t>(length);
  lock.l_pid = 0;  // required for OFD locks
  return lock;
}

short LockType(LockMode mode) {
  return mode == LockMode::kShared ? F_RDLCK : F_WRLCK;
}

}  // namespace

File File::Open(const std::string& path, FileMode mode, std::error_code& error) {
  int fd;
  do {
    // O_CLOEXEC keeps the descriptor out of child processes. Mode 0644 applies only when the file
    // is created. An open interrupted by a signal is retried.
    fd = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error.assign(errno, std::generic_category());
    return File();
  }
  error.clear();
  return File(fd, path);
}

File::~File() {
  if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));  // closing ends the locks
}

// Reads errno, so it must be called right after the failing call, before anything else can change
// it.
void File::Fail(std::string_view action) const {
  throw FileError(std::error_code(errno, std::generic_category()), action, path_);
}

size_t File::ReadAt(uint64_t offset, char* buffer, size_t length) const {
  size_t done = 0;
  // pread may return fewer bytes than asked. The loop continues until `length` bytes are in or a
  // read returns 0 at end of file.
  while (done < length) {
    ssize_t n = ::pread(static_cast<int>(handle_), buffer + done, length - done,
                        static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot read");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void File::WriteAt(uint64_t offset, std::string_view data) {
  size_t done = 0;
  // Short writes resume where they stopped, so either all of `data` is written or Fail throws.
  while (done < data.size()) {
    ssize_t n = ::pwrite(static_cast<int>(handle_), data.data() + done, data.size() - done,
                         static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot write");
    done += static_cast<size_t>(n);
  }
}

uint64_t File::Size() const {
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0) Fail("Cannot read the size of");
  return static_cast<uint64_t>(info.st_size);
}

void File::Truncate(uint64_t size) {
  while (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) Fail("Cannot truncate");
  }
}

void File::Flush() {
  while (::fsync(static_cast<int>(handle_)) != 0) {
    if (errno != EINTR) Fail("Cannot flush");
  }
}

bool File::TryLock(uint64_t start, uint64_t length, LockMode mode) {
  struct flock lock = Range(LockType(mode), start, length);
  while (::fcntl(static_cast<int>(handle_), F_OFD_SETLK, &lock) != 0) {
    // Both errors mean another open of the file holds a conflicting lock.
    if (errno == EAGAIN || errno == EACCES) return false;
    if (errno != EINTR) Fail("Cannot lock");
  }
  return true;
}

void File::Lock(uint64_t start, uint64_t length, LockMode mode) {
  struct flock lock = Range(LockType(mode), start, length);
  // Blocks until the lock is granted; a wait cut short by a signal starts again.
  while (::fcntl(static_cast<int>(handle_), F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR) Fail("Cannot lock");
  }
}

void File::Unlock(uint64_t start, uint64_t length) noexcept {
  // Unlocking a range of an open file cannot fail; the lock also ends with the File.
  struct flock lock = Range(F_UNLCK, start, length);
  ::fcntl(static_cast<int>(handle_), F_OFD_SETLK, &lock);
}

bool RenameIfAbsent(const std::string& from, const std::string& to) {
  // A hard link fails when the name is taken, where a rename would replace the file.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    throw FileError(std::error_code(errno, std::generic_category()), "Cannot create", to);
  }
  ::unlink(from.c_str());
  return true;
}

}  // namespace vexa::platform
