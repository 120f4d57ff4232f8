// Shared libraries loaded into the running process, the symbols they export, and the file an
// address belongs to.
#pragma once

#include <string>

namespace vexa::platform {

// A loaded shared library; it is unloaded when the last SharedLibrary of it goes away (the
// system counts the loads of one file).
class SharedLibrary {
 public:
  // Loads the library file `path`, resolving all its symbols now and keeping them to itself.
  // Throws std::runtime_error whose what() is the system's reason.
  static SharedLibrary Load(const std::string& path);

  SharedLibrary() = default;  // no library
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of the exported symbol `name`, or nullptr when the library has none.
  // REQUIRES: a library is loaded.
  void* Find(const char* name) const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
};

// The file of the program or shared library that holds `address`, with links resolved; ""
// when no loaded file holds it.
std::string ModuleFileOf(const void* address);

}  // namespace vexa::platform
