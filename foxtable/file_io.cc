/*
 * Wraps pread, pwrite and fstat so that callers get whole transfers: interrupted calls are
 * retried, partial counts continue from where they stopped, and any other failure throws
 * Error(kIo) carrying the strerror text of errno.
 */
#include "file_io.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foxtable/error.h"

namespace vexa::foxtable {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw Error(ErrorCode::kIo, std::string(what) + ": " + strerror(errno));
}

}  // namespace

size_t ReadInto(int fd, off_t offset, char* buffer, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = pread(fd, buffer + done, length - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot read the table");
    // A zero count means end of file, so the result is shorter than `length` only there.
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

std::string ReadAt(int fd, off_t offset, size_t length) {
  std::string data(length, '\0');
  // Shrinks the string to the bytes actually read.
  data.resize(ReadInto(fd, offset, data.data(), length));
  return data;
}

void WriteAt(int fd, off_t offset, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = pwrite(fd, data.data() + done, data.size() - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot write the table");
    done += size_t(n);
  }
}

off_t FileSize(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) Fail("Cannot read the table's size");
  return st.st_size;
}

}  // namespace vexa::foxtable
