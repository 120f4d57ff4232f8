// The `W` registry functions: UTF-16 names and data as given.
#include <cstring>
#include <string>

#include "platform/registry/registry.h"
#include "registry_core.h"

namespace vexa::platform {

namespace {

// A null pointer becomes an empty view. A null sub-key therefore names the handle's own key, and a
// null value name is the empty name. Any other pointer must be NUL-terminated.
std::u16string_view View(const char16_t* text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

}  // namespace

LONG RegOpenKeyW(HKEY key, const char16_t* sub_key, HKEY* result) {
  return registry_internal::OpenOrCreateKey(key, View(sub_key), false, result);
}

LONG RegCreateKeyW(HKEY key, const char16_t* sub_key, HKEY* result) {
  return registry_internal::OpenOrCreateKey(key, View(sub_key), true, result);
}

LONG RegCloseKey(HKEY key) {
  return registry_internal::CloseKey(key);
}

LONG RegQueryValueExW(HKEY key, const char16_t* value_name, DWORD* reserved, DWORD* type,
                      uint8_t* data, DWORD* data_size) {
  return registry_internal::QueryValueEx(key, View(value_name), reserved, type, data, data_size,
                                         nullptr);
}

LONG RegSetValueExW(HKEY key, const char16_t* value_name, DWORD reserved, DWORD type,
                    const uint8_t* data, DWORD data_size) {
  // The name is copied into an owned string because SetValueEx takes it by value.
  return registry_internal::SetValueEx(key, std::u16string(View(value_name)), reserved, type, data,
                                       data_size, nullptr);
}

LONG RegDeleteValueW(HKEY key, const char16_t* value_name) {
  return registry_internal::DeleteValue(key, View(value_name));
}

LONG RegDeleteKeyW(HKEY key, const char16_t* sub_key) {
  // Null is refused here, while RegDeleteTreeW treats null as empty, which empties the handle's
  // key.
  if (sub_key == nullptr) return kErrorInvalidParameter;
  return registry_internal::DeleteKey(key, sub_key, false);
}

LONG RegDeleteTreeW(HKEY key, const char16_t* sub_key) {
  return registry_internal::DeleteKey(key, View(sub_key), true);
}

LONG RegEnumKeyW(HKEY key, DWORD index, char16_t* name, DWORD name_chars) {
  if (name == nullptr) return kErrorInvalidParameter;
  std::u16string found;
  LONG status = registry_internal::EnumKey(key, index, &found);
  if (status != kErrorSuccess) return status;
  // `name_chars` counts UTF-16 units including the terminator. "MixedCase" has 9 units and needs
  // 10. When the buffer is too small, `name` is left untouched and the needed length is not
  // reported.
  if (found.size() + 1 > name_chars) return kErrorMoreData;
  std::memcpy(name, found.c_str(), (found.size() + 1) * sizeof(char16_t));
  return kErrorSuccess;
}

}  // namespace vexa::platform
