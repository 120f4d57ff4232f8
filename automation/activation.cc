/*
 * Creates automation objects from a programmatic identifier. It reads the registry for the
 * identifier's class id and in-process server library path, loads that library, and asks its
 * DllGetClassObject for a class factory. Loaded libraries sit in one process-wide list guarded by
 * one mutex, so a path is loaded once. FreeUnusedLibraries drops entries whose DllCanUnloadNow
 * returns kOk, and CreateObject runs it first. Failures here become AutomationErrors with the
 * cannot-create code, the identifier as source and a reason appended to the standard text.
 */
#include "automation/activation.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/error.h"
#include "automation/server.h"
#include "automation/variant.h"
#include "platform/codepage/utf.h"
#include "platform/process/shared_library.h"
#include "platform/registry/registry.h"

namespace vexa::automation {
namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// One server library and its two entry points; the list in Libraries() owns it.
struct LoadedLibrary {
  std::string path;
  platform::SharedLibrary library;
  DllGetClassObjectFunction get_class_object = nullptr;
  DllCanUnloadNowFunction can_unload_now = nullptr;
};

// Function-local statics give the mutex and the list a single instance, built on first use.
std::mutex& LibrariesMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LoadedLibrary>& Libraries() {
  static std::vector<LoadedLibrary> libraries;
  return libraries;
}

// Never returns: it throws with the standard cannot-create description, then ': ' and why.
[[noreturn]] void CannotCreate(std::u16string_view prog_id, const std::string& why) {
  throw AutomationError(
      ErrorInfo{FailureCodeOf(kErrCannotCreate), std::u16string(prog_id),
                StandardDescription(kErrCannotCreate) + u": " + Utf8ToUtf16(why)});
}

// The default value of HKEY_CLASSES_ROOT\<path>, when it is a string.
std::optional<std::u16string> ReadDefault(const std::u16string& path) {
  platform::HKEY key = 0;
  if (platform::RegOpenKeyW(platform::kHkeyClassesRoot, path.c_str(), &key) != 0) {
    return std::nullopt;
  }
  platform::DWORD type = 0, size = 0;
  std::u16string text;
  // The first query passes no buffer, only to learn the type and the size in bytes; the value
  // itself is read only for string types.
  platform::LONG status = platform::RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  if (status == 0 && (type == platform::kRegSz || type == platform::kRegExpandSz)) {
    // size counts bytes, so it is halved into char16_t units.
    text.resize(size / sizeof(char16_t));
    status = platform::RegQueryValueExW(key, nullptr, nullptr, nullptr,
                                        reinterpret_cast<uint8_t*>(text.data()), &size);
  }
  platform::RegCloseKey(key);
  // A failed query or a non-string type gives nullopt; the key is closed on each path once it is
  // open.
  if (status != 0 || (type != platform::kRegSz && type != platform::kRegExpandSz)) {
    return std::nullopt;
  }
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

// The library at `path`, loaded now or before. REQUIRES: LibrariesMutex() held.
const LoadedLibrary& Load(std::u16string_view prog_id, const std::string& path) {
  // Paths are compared as exact strings, so two spellings of one file become separate entries.
  for (const LoadedLibrary& library : Libraries()) {
    if (library.path == path) return library;
  }
  platform::SharedLibrary loaded;
  try {
    loaded = platform::SharedLibrary::Load(path);
  } catch (const std::runtime_error& error) {
    CannotCreate(prog_id, "cannot load the server library " + path + " (" + error.what() + ")");
  }
  auto get_class_object =
      reinterpret_cast<DllGetClassObjectFunction>(loaded.Find("DllGetClassObject"));
  auto can_unload_now = reinterpret_cast<DllCanUnloadNowFunction>(loaded.Find("DllCanUnloadNow"));
  if (get_class_object == nullptr || can_unload_now == nullptr) {
    CannotCreate(prog_id, path +
                              " is not a server library: it lacks the entry points "
                              "DllGetClassObject and DllCanUnloadNow");
  }
  // The returned reference points into the vector, so it stays valid only while the mutex is held
  // and nothing is added or erased.
  Libraries().push_back(LoadedLibrary{path, std::move(loaded), get_class_object, can_unload_now});
  return Libraries().back();
}

std::string HexCode(int32_t code) {
  char text[16];
  // Formats the code's bits as eight hex digits, so -1 prints as 0xFFFFFFFF.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(code));
  return text;
}

}  // namespace

Ref<Dispatch> CreateObject(std::u16string_view prog_id) {
  // Libraries that report they can unload are released before each creation.
  FreeUnusedLibraries();
  std::string name = Utf16ToUtf8(prog_id);
  std::optional<std::u16string> clsid = ReadDefault(std::u16string(prog_id) + u"\\CLSID");
  if (!clsid || prog_id.empty()) {
    CannotCreate(prog_id, "the programmatic identifier '" + name + "' is not registered");
  }
  std::optional<std::u16string> path = ReadDefault(u"CLSID\\" + *clsid + u"\\InprocServer32");
  if (!path || path->empty()) {
    CannotCreate(prog_id, "the class " + Utf16ToUtf8(*clsid) + " of '" + name +
                              "' has no in-process server library registered");
  }
  const ClassFactory* factory = nullptr;
  {
    // The lock spans loading and the factory lookup, so a concurrent FreeUnusedLibraries cannot
    // unload the library between them.
    std::lock_guard lock(LibrariesMutex());
    const LoadedLibrary& library = Load(prog_id, Utf16ToUtf8(*path));
    int32_t status = library.get_class_object(Utf16ToUtf8(*clsid).c_str(), &factory);
    if (status != kOk || factory == nullptr) {
      CannotCreate(prog_id, "the server library " + library.path + " does not offer the class " +
                                Utf16ToUtf8(*clsid) + " (code " + HexCode(status) + ")");
    }
    factory->LockServer(true);  // keeps the library loaded until the object exists
  }
  // Releases the server lock on every exit from here on, whether CreateInstance returns or throws.
  struct Unlock {
    const ClassFactory* factory;
    ~Unlock() { factory->LockServer(false); }
  } unlock{factory};
  Ref<Dispatch> object = factory->CreateInstance();
  if (!object) CannotCreate(prog_id, "the class factory made no object");
  return object;
}

// Asks each library whether it can unload, erases those answering kOk and returns how many were
// dropped.
int FreeUnusedLibraries() {
  std::lock_guard lock(LibrariesMutex());
  int unloaded = 0;
  auto& libraries = Libraries();
  for (auto it = libraries.begin(); it != libraries.end();) {
    if (it->can_unload_now() == kOk) {
      it = libraries.erase(it);  // unloads the library
      ++unloaded;
    } else {
      ++it;
    }
  }
  return unloaded;
}

int LoadedLibraryCount() {
  std::lock_guard lock(LibrariesMutex());
  return static_cast<int>(Libraries().size());
}

}  // namespace vexa::automation
