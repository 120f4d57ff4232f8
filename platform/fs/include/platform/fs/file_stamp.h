// What tells one version of a file from another without reading it: its modification time,
// size and identity on its volume. A file rewritten in place changes its time and usually its
// size; a file replaced by a rename has another identity.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vexa::platform {

struct FileStamp {
  bool exists = false;  // the rest is zero when the file does not exist
  std::chrono::system_clock::time_point modified;
  uint64_t size = 0;
  uint64_t volume = 0;   // the device or volume that holds the file
  uint64_t file_id = 0;  // the file's number on that volume

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (following links); a missing or unreadable file has an
// empty stamp.
FileStamp StampOf(const std::string& path);

}  // namespace vexa::platform
