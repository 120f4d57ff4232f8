/*
 * Builds a FileStamp from stat, which follows links: the nanosecond modification time converted to
 * the system clock's resolution, plus size, device and inode. A failing stat gives the default
 * stamp, with exists false.
 */
#include <sys/stat.h>

#include "platform/fs/file_stamp.h"

namespace vexa::platform {

FileStamp StampOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return FileStamp{};
  auto since_epoch =
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return FileStamp{
      true,
      std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch)),
      static_cast<uint64_t>(info.st_size), static_cast<uint64_t>(info.st_dev),
      static_cast<uint64_t>(info.st_ino)};
}

}  // namespace vexa::platform
