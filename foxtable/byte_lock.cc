/*
 * Takes, tries and releases fcntl open-file-description locks on a byte range counted from the
 * start of the file. Every range is described by Describe. An unexpected failure becomes an Error
 * with code kIo that carries the system message.
 */
#include "byte_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>

#include <string>

#include "foxtable/error.h"

namespace vexa::foxtable {
namespace {

struct flock Describe(short type, off_t start, off_t length) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  lock.l_pid = 0;  // required for OFD locks
  return lock;
}

[[noreturn]] void Fail() {
  throw Error(ErrorCode::kIo, std::string("Cannot lock the table: ") + strerror(errno));
}

}  // namespace

bool TryLockRange(int fd, off_t start, off_t length, LockMode mode) {
  struct flock lock = Describe(mode == LockMode::kShared ? F_RDLCK : F_WRLCK, start, length);
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  // EAGAIN and EACCES both mean a conflicting lock is held elsewhere, so the caller gets false
  // rather than an exception.
  if (errno == EAGAIN || errno == EACCES) return false;
  Fail();
}

void LockRange(int fd, off_t start, off_t length, LockMode mode) {
  struct flock lock = Describe(mode == LockMode::kShared ? F_RDLCK : F_WRLCK, start, length);
  // A signal interrupting the wait gives EINTR; the loop waits again instead of failing.
  while (fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
    if (errno != EINTR) Fail();
  }
}

void UnlockRange(int fd, off_t start, off_t length) {
  // Unlocking a range of a valid descriptor cannot fail; the lock also ends with the open.
  struct flock lock = Describe(F_UNLCK, start, length);
  fcntl(fd, F_OFD_SETLK, &lock);
}

}  // namespace vexa::foxtable
