// The code page of the settings, read again only when the settings file changes, so the
// `A` functions of a long-running program follow an edited settings file without reading it
// on every call.
#include <sys/stat.h>

#include <mutex>
#include <string>

#include "platform/codepage/code_page.h"
#include "platform/home/settings.h"

namespace vexa::platform {
namespace {

struct FileStamp {
  std::string path;
  bool exists = false;
  timespec modified{};
  off_t size = 0;
  ino_t inode = 0;

  bool operator==(const FileStamp& other) const {
    return path == other.path && exists == other.exists &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           size == other.size && inode == other.inode;
  }
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  stamp.path = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    stamp.exists = true;
    stamp.modified = info.st_mtim;
    stamp.size = info.st_size;
    stamp.inode = info.st_ino;
  }
  return stamp;
}

}  // namespace

int ActiveAnsiCodePage() {
  static std::mutex mutex;
  static FileStamp cached_stamp;
  static int cached_code_page = 0;
  std::lock_guard lock(mutex);
  FileStamp stamp = StampOf(SettingsPath());
  if (cached_code_page == 0 || !(stamp == cached_stamp)) {
    try {
      cached_code_page = LoadSettings().ansi_code_page;
    } catch (const std::exception&) {
      cached_code_page = 1252;  // a malformed settings file: the platform default
    }
    cached_stamp = stamp;
  }
  return cached_code_page;
}

}  // namespace vexa::platform
