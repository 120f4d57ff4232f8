// The four entry points of an in-process server library and what they do.
//
// A server library describes itself with a TypeLibrary and, in exactly one source file,
// defines its entry points with
//
//   VEXA_AUTOMATION_SERVER(MyLibrary)   // const TypeLibrary& MyLibrary();
//
// The entry points (extern "C", exported):
//   int32_t DllRegisterServer();     writes the library's registry keys (below)
//   int32_t DllUnregisterServer();   removes them
//   int32_t DllGetClassObject(const char* clsid, const vexa::automation::ClassFactory** out);
//                                    the factory of the class "{...}", valid while loaded
//   int32_t DllCanUnloadNow();       0 when no object and no lock is left, else 1
// They return 0 for success and a failure code otherwise; no exception crosses them.
//
// Registration writes, below HKEY_CLASSES_ROOT, for the library:
//   TypeLib\{libid}\<version> = project; its 0\win32 = library path; FLAGS = 0; HELPDIR
// for each creatable class:
//   <ProgID> = ProgID; <ProgID>\CLSID = {clsid}
//   CLSID\{clsid} = ProgID; InprocServer32 = library path (ThreadingModel = Apartment);
//   ProgID = ProgID; TypeLib = {libid}; VERSION = version; Programmable
// for each interface (default and events):
//   Interface\{iid} = name; ProxyStubClsid32 = the automation marshaler; TypeLib = {libid}
#pragma once

#include <cstdint>
#include <string>

#include "automation/type_library.h"

namespace vexa::automation {

inline constexpr int32_t kOk = 0;
inline constexpr int32_t kFalse = 1;
inline constexpr int32_t kClassNotAvailable = static_cast<int32_t>(0x80040111);
inline constexpr int32_t kSelfRegClass = static_cast<int32_t>(0x80040201);
inline constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057);

using DllRegisterServerFunction = int32_t (*)();
using DllUnregisterServerFunction = int32_t (*)();
using DllGetClassObjectFunction = int32_t (*)(const char* clsid, const ClassFactory** factory);
using DllCanUnloadNowFunction = int32_t (*)();

int32_t RegisterServer(const TypeLibrary& library, const std::string& library_path);
int32_t UnregisterServer(const TypeLibrary& library);
int32_t GetClassObject(const TypeLibrary& library, const char* clsid, const ClassFactory** factory);
int32_t CanUnloadNow(const TypeLibrary& library);

// The absolute path of the shared library (or program) holding `address`.
std::string ModulePath(const void* address);

}  // namespace vexa::automation

#define VEXA_AUTOMATION_SERVER(library_function)                                            \
  extern "C" __attribute__((visibility("default"))) int32_t DllRegisterServer() {           \
    return ::vexa::automation::RegisterServer(                                              \
        library_function(),                                                                 \
        ::vexa::automation::ModulePath(reinterpret_cast<const void*>(&DllRegisterServer))); \
  }                                                                                         \
  extern "C" __attribute__((visibility("default"))) int32_t DllUnregisterServer() {         \
    return ::vexa::automation::UnregisterServer(library_function());                        \
  }                                                                                         \
  extern "C" __attribute__((visibility("default"))) int32_t DllGetClassObject(              \
      const char* clsid, const ::vexa::automation::ClassFactory** factory) {                \
    return ::vexa::automation::GetClassObject(library_function(), clsid, factory);          \
  }                                                                                         \
  extern "C" __attribute__((visibility("default"))) int32_t DllCanUnloadNow() {             \
    return ::vexa::automation::CanUnloadNow(library_function());                            \
  }
