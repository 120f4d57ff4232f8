/*
 * Registers and unregisters an in-process automation server under the classes-root hive and hands
 * out class factories. RegisterServer writes the type library key, then for each class writes
 * ProgID and CLSID keys (creatable classes only) and keys for its interface and event interface.
 * It stops at the first failed write. UnregisterServer deletes the top keys from KeysOf as whole
 * trees. These entry points turn every exception into a status code, so none leaves them.
 */
#include "automation/server.h"

#include <string>
#include <vector>

#include "platform/codepage/utf.h"
#include "platform/process/shared_library.h"
#include "platform/registry/registry.h"

namespace vexa::automation {
namespace {

using platform::HKEY;
using platform::Utf8ToUtf16;

// The automation marshaler, which serves every dual interface.
constexpr char16_t kAutomationMarshaler[] = u"{00020424-0000-0000-C000-000000000046}";

// Creates the key if needed and stores value as a string. A null value_name sets the key's default
// value. The size counts the terminating null: "abc" is 4 units, so 8 bytes.
bool SetString(const std::u16string& path, const std::u16string& value,
               const char16_t* value_name = nullptr) {
  HKEY key = 0;
  if (platform::RegCreateKeyW(platform::kHkeyClassesRoot, path.c_str(), &key) != 0) return false;
  auto size = static_cast<platform::DWORD>((value.size() + 1) * sizeof(char16_t));
  bool ok = platform::RegSetValueExW(key, value_name, 0, platform::kRegSz,
                                     reinterpret_cast<const uint8_t*>(value.c_str()), size) == 0;
  platform::RegCloseKey(key);
  return ok;
}

// Makes an empty key whose presence alone is the marker, as with Programmable.
bool CreateKey(const std::u16string& path) {
  HKEY key = 0;
  if (platform::RegCreateKeyW(platform::kHkeyClassesRoot, path.c_str(), &key) != 0) return false;
  platform::RegCloseKey(key);
  return true;
}

std::u16string Wide(const std::string& text) {
  return Utf8ToUtf16(text);
}
std::u16string Wide(const Guid& guid) {
  return Utf8ToUtf16(guid.ToString());
}

// The && chain stops at the first failed write, leaving earlier keys in place.
bool RegisterInterface(const TypeLibrary& library, const Guid& iid, const std::string& name) {
  std::u16string key = u"Interface\\" + Wide(iid);
  return SetString(key, Wide(name)) &&
         SetString(key + u"\\ProxyStubClsid32", kAutomationMarshaler) &&
         SetString(key + u"\\ProxyStubClsid", kAutomationMarshaler) &&
         SetString(key + u"\\TypeLib", Wide(library.libid())) &&
         SetString(key + u"\\TypeLib", Wide(library.version()), u"Version");
}

// Links ProgID to CLSID in both directions. InprocServer32 holds the library path with the
// Apartment threading model.
bool RegisterClass(const TypeLibrary& library, const ClassInfo& info, const std::u16string& path) {
  std::u16string prog_id = Wide(info.prog_id);
  std::u16string clsid = Wide(info.clsid);
  std::u16string key = u"CLSID\\" + clsid;
  return SetString(prog_id, prog_id) && SetString(prog_id + u"\\CLSID", clsid) &&
         SetString(key, prog_id) && SetString(key + u"\\InprocServer32", path) &&
         SetString(key + u"\\InprocServer32", u"Apartment", u"ThreadingModel") &&
         SetString(key + u"\\ProgID", prog_id) &&
         SetString(key + u"\\TypeLib", Wide(library.libid())) &&
         SetString(key + u"\\VERSION", Wide(library.version())) &&
         CreateKey(key + u"\\Programmable");
}

// Every key the library writes, top-most ones only.
std::vector<std::u16string> KeysOf(const TypeLibrary& library) {
  // The TypeLib key is taken at the libid level, so deleting it removes every registered version
  // under that libid.
  std::vector<std::u16string> keys{u"TypeLib\\" + Wide(library.libid())};
  for (const ClassInfo& info : library.classes()) {
    if (info.creatable) {
      keys.push_back(Wide(info.prog_id));
      keys.push_back(u"CLSID\\" + Wide(info.clsid));
    }
    keys.push_back(u"Interface\\" + Wide(info.iid));
    if (!info.event_interface.empty()) keys.push_back(u"Interface\\" + Wide(info.events_iid));
  }
  return keys;
}

bool RegisterAll(const TypeLibrary& library, const std::string& library_path) {
  std::u16string path = Wide(library_path);
  // Keeps the path up to and including the last '/': "/opt/x/Lib.fxp" gives "/opt/x/". With no
  // slash, rfind's npos + 1 wraps to 0, giving an empty folder.
  std::u16string folder = path.substr(0, path.rfind(u'/') + 1);
  std::u16string typelib = u"TypeLib\\" + Wide(library.libid()) + u"\\" + Wide(library.version());
  if (!SetString(typelib, Wide(library.project())) || !SetString(typelib + u"\\0\\win32", path) ||
      !SetString(typelib + u"\\FLAGS", u"0") || !SetString(typelib + u"\\HELPDIR", folder)) {
    return false;
  }
  for (const ClassInfo& info : library.classes()) {
    // Classes that are not creatable still get their interface keys.
    if (info.creatable && !RegisterClass(library, info, path)) return false;
    if (!RegisterInterface(library, info.iid, info.interface_name)) return false;
    if (!info.event_interface.empty() &&
        !RegisterInterface(library, info.events_iid, info.event_interface)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t RegisterServer(const TypeLibrary& library, const std::string& library_path) {
  try {
    // A failed write and an exception give the same status, and keys already written stay.
    return RegisterAll(library, library_path) ? kOk : kSelfRegClass;
  } catch (...) {
    return kSelfRegClass;
  }
}

int32_t UnregisterServer(const TypeLibrary& library) {
  try {
    bool ok = true;
    for (const std::u16string& key : KeysOf(library)) {
      platform::LONG status = platform::RegDeleteTreeW(platform::kHkeyClassesRoot, key.c_str());
      // Every key is deleted even after a failure. A key that is already absent counts as success,
      // so unregistering twice reports success.
      ok = ok && (status == platform::kErrorSuccess || status == platform::kErrorFileNotFound);
    }
    return ok ? kOk : kSelfRegClass;
  } catch (...) {
    return kSelfRegClass;
  }
}

int32_t GetClassObject(const TypeLibrary& library, const char* clsid,
                       const ClassFactory** factory) {
  if (clsid == nullptr || factory == nullptr) return kInvalidArgument;
  *factory = nullptr;
  try {
    std::optional<Guid> guid = Guid::Parse(clsid);
    // A clsid that cannot be parsed is reported like an unknown class.
    if (!guid) return kClassNotAvailable;
    *factory = library.FactoryOf(*guid);
    return *factory != nullptr ? kOk : kClassNotAvailable;
  } catch (...) {
    return kClassNotAvailable;
  }
}

int32_t CanUnloadNow(const TypeLibrary& library) {
  // The result depends only on the library's own CanUnload check.
  return library.CanUnload() ? kOk : kFalse;
}

std::string ModulePath(const void* address) {
  return platform::ModuleFileOf(address);
}

}  // namespace vexa::automation
