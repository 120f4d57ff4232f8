// The registry operations on UTF-16 names, shared by the `A` and `W` functions.
#pragma once

#include <string_view>

#include "hive.h"
#include "platform/registry/registry.h"

namespace vexa::platform::registry_internal {

LONG OpenOrCreateKey(HKEY key, std::u16string_view sub_key, bool create, HKEY* result);
LONG QueryValue(HKEY key, std::u16string_view name, HiveValue* value);
LONG SetValue(HKEY key, HiveValue value);
LONG DeleteValue(HKEY key, std::u16string_view name);
// `tree`: delete everything below too; otherwise a key with sub-keys is refused.
LONG DeleteKey(HKEY key, std::u16string_view sub_key, bool tree);
LONG EnumKey(HKEY key, DWORD index, std::u16string* name);
LONG CloseKey(HKEY key);

}  // namespace vexa::platform::registry_internal
