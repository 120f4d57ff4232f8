// The parts of SharedLibrary that are the same on every system.
#include <utility>

#include "platform/process/shared_library.h"

namespace vexa::platform {

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    SharedLibrary unloading(std::move(*this));
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

}  // namespace vexa::platform
