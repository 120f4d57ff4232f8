// Byte-range locks between processes, taken the way FoxPro takes them: record k is the one
// byte at 0x7FFFFFFE - k, the header is record 0. The locks are open-file-description locks
// (F_OFD_SETLK), which belong to one open of the file and so are neither shared with other
// opens in the same process nor dropped when some other descriptor of the file is closed.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace vexa::foxtable {

inline constexpr off_t kHeaderLockOffset = 0x7FFFFFFE;
inline off_t RecordLockOffset(uint32_t record) {
  return kHeaderLockOffset - off_t(record);
}

enum class LockMode { kShared, kExclusive };

// Tries once; false when another open holds a conflicting lock. Throws Error(kIo) on any
// other failure.
bool TryLockRange(int fd, off_t start, off_t length, LockMode mode);

// Waits until the lock is had (F_OFD_SETLKW), as FoxPro itself waits for a record another
// user holds. Throws Error(kIo) on failure.
void LockRange(int fd, off_t start, off_t length, LockMode mode);

void UnlockRange(int fd, off_t start, off_t length);

// Holds a lock from construction to destruction.
class ScopedRangeLock {
 public:
  ScopedRangeLock(int fd, off_t start, off_t length, LockMode mode)
      : fd_(fd), start_(start), length_(length) {
    LockRange(fd, start, length, mode);
  }
  ~ScopedRangeLock() { UnlockRange(fd_, start_, length_); }
  ScopedRangeLock(const ScopedRangeLock&) = delete;
  ScopedRangeLock& operator=(const ScopedRangeLock&) = delete;

 private:
  int fd_;
  off_t start_, length_;
};

}  // namespace vexa::foxtable
