// The parts of File that are the same on every system.
#include <random>
#include <utility>

#include "platform/fs/file.h"

namespace vexa::platform {

FileError::FileError(std::error_code code, std::string_view action, const std::string& path)
    : std::system_error(code, std::string(action) + " " + path), path_(path) {}

File File::Open(const std::string& path, FileMode mode) {
  std::error_code error;
  File file = Open(path, mode, error);
  if (error) throw FileError(error, "Cannot open", path);
  return file;
}

File File::CreateUnique(const std::string& prefix) {
  // One generator per thread, seeded once from the system's random device.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  // attempt runs from 0 to 100, so at most 101 names are tried. Only a name collision retries; any
  // other error throws at once.
  for (int attempt = 0;; ++attempt) {
    std::string path = prefix + std::to_string(random() % 1000000000000u);
    std::error_code error;
    File file = Open(path, FileMode::kCreateNew, error);
    if (!error) return file;
    if (error != std::errc::file_exists || attempt == 100) {
      throw FileError(error, "Cannot create", path);
    }
  }
}

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The old file moves into `closing` and is closed when that goes out of scope, after this
    // object has taken the other's handle.
    File closing(std::move(*this));
    handle_ = std::exchange(other.handle_, kNoHandle);
    path_ = std::move(other.path_);
  }
  return *this;
}

bool File::is_open() const {
  return handle_ != kNoHandle;
}

std::string File::ReadAt(uint64_t offset, size_t length) const {
  std::string data(length, '\0');
  data.resize(ReadAt(offset, data.data(), length));
  return data;
}

std::string File::ReadAll() const {
  std::string data;
  // Each read starts at the count of bytes collected so far, and the loop ends at the first read
  // that returns nothing.
  char buffer[65536];
  while (size_t n = ReadAt(data.size(), buffer, sizeof buffer)) data.append(buffer, n);
  return data;
}

}  // namespace vexa::platform
