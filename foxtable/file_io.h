// Positioned reads and writes that either complete or throw Error(kIo).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vexa::foxtable {

// Reads up to `length` bytes at `offset`; fewer only at the end of the file.
std::string ReadAt(int fd, off_t offset, size_t length);
// Reads up to `length` bytes at `offset` into `buffer`; returns how many (fewer only at the
// end of the file).
size_t ReadInto(int fd, off_t offset, char* buffer, size_t length);
// Writes all of `data` at `offset`.
void WriteAt(int fd, off_t offset, std::string_view data);
off_t FileSize(int fd);

}  // namespace vexa::foxtable
