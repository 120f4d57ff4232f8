// Creating objects by programmatic identifier, as the platform's object activation does.
//
// CreateObject reads HKEY_CLASSES_ROOT\<ProgID>\CLSID for the class identifier and
// HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32 for the server library, loads the library
// with dlopen (once; later objects reuse it), asks its DllGetClassObject for the class
// factory and creates the object. Every failure is error 429 (ActiveX component can't create
// object) with a description that says what was missing: an unregistered identifier, a
// class without a server library, a library that cannot be loaded or lacks the entry
// points, or a library that does not offer the class.
//
// Libraries are unloaded by FreeUnusedLibraries once their DllCanUnloadNow allows it; it
// runs at each CreateObject, and a program may call it when it is idle.
#pragma once

#include <string_view>

#include "automation/dispatch.h"

namespace vexa::automation {

Ref<Dispatch> CreateObject(std::u16string_view prog_id);

// Unloads every loaded server library whose DllCanUnloadNow allows it. Returns how many.
int FreeUnusedLibraries();

// The number of server libraries loaded now.
int LoadedLibraryCount();

}  // namespace vexa::automation
