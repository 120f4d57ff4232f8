// The registry operations on UTF-16 names, shared by the `A` and `W` functions.
#pragma once

#include <cstdint>
#include <string_view>

#include "hive.h"
#include "platform/registry/registry.h"

namespace vexa::platform::registry_internal {

LONG OpenOrCreateKey(HKEY key, std::u16string_view sub_key, bool create, HKEY* result);
// RegQueryValueEx over a UTF-16 value name: checks the arguments, reads the value, lets
// `convert` (when not null) change it, and reports its type, its size in bytes and, when
// `data` is given and holds it, its bytes (kErrorMoreData with the size needed otherwise).
LONG QueryValueEx(HKEY key, std::u16string_view name, const DWORD* reserved, DWORD* type,
                  uint8_t* data, DWORD* data_size, void (*convert)(HiveValue& value));
// RegSetValueEx over a UTF-16 value name: checks the arguments, lets `convert` (when not
// null) change the value to store, and stores it.
LONG SetValueEx(HKEY key, std::u16string name, DWORD reserved, DWORD type, const uint8_t* data,
                DWORD data_size, void (*convert)(HiveValue& value));
LONG DeleteValue(HKEY key, std::u16string_view name);
// `tree`: delete everything below too; otherwise a key with sub-keys is refused.
LONG DeleteKey(HKEY key, std::u16string_view sub_key, bool tree);
LONG EnumKey(HKEY key, DWORD index, std::u16string* name);
LONG CloseKey(HKEY key);

}  // namespace vexa::platform::registry_internal
