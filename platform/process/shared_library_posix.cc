/*
 * Backs SharedLibrary with dlfcn. Load wraps a dlopen handle, the destructor releases it with
 * dlclose, and Find calls dlsym. ModuleFileOf asks dladdr which loaded file holds an address.
 */
#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "platform/process/shared_library.h"

namespace vexa::platform {

SharedLibrary SharedLibrary::Load(const std::string& path) {
  // RTLD_NOW makes unresolved symbols fail here rather than at first use. RTLD_LOCAL keeps this
  // library's symbols from resolving references in libraries loaded later.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    throw std::runtime_error(reason != nullptr ? reason : "unknown reason");
  }
  return SharedLibrary(handle);
}

SharedLibrary::~SharedLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedLibrary::Find(const char* name) const {
  // A missing symbol and a symbol whose value is null both come back as nullptr.
  return ::dlsym(handle_, name);
}

std::string ModuleFileOf(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "";
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(info.dli_fname, error);
  // If canonical() fails, the name exactly as dladdr reported it is returned.
  return error ? info.dli_fname : resolved.string();
}

}  // namespace vexa::platform
