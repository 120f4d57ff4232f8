// The `W` registry functions: UTF-16 names and data as given.
#include <cstring>
#include <string>

#include "platform/registry/registry.h"
#include "registry_core.h"

namespace vexa::platform {

using registry_internal::HiveValue;

namespace {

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
  if (reserved != nullptr || (data != nullptr && data_size == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  HiveValue value;
  LONG status = registry_internal::QueryValue(key, View(value_name), &value);
  if (status != ERROR_SUCCESS) return status;
  if (type != nullptr) *type = value.type;
  if (data_size == nullptr) return ERROR_SUCCESS;
  DWORD available = *data_size;
  *data_size = static_cast<DWORD>(value.data.size());
  if (data == nullptr) return ERROR_SUCCESS;
  if (available < value.data.size()) return ERROR_MORE_DATA;
  std::memcpy(data, value.data.data(), value.data.size());
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const char16_t* value_name, DWORD reserved, DWORD type,
                    const uint8_t* data, DWORD data_size) {
  if (reserved != 0 || (data == nullptr && data_size != 0)) return ERROR_INVALID_PARAMETER;
  std::string bytes(reinterpret_cast<const char*>(data), data == nullptr ? 0 : data_size);
  return registry_internal::SetValue(key, HiveValue{std::u16string(View(value_name)), type, bytes});
}

LONG RegDeleteValueW(HKEY key, const char16_t* value_name) {
  return registry_internal::DeleteValue(key, View(value_name));
}

LONG RegDeleteKeyW(HKEY key, const char16_t* sub_key) {
  if (sub_key == nullptr) return ERROR_INVALID_PARAMETER;
  return registry_internal::DeleteKey(key, sub_key, false);
}

LONG RegDeleteTreeW(HKEY key, const char16_t* sub_key) {
  return registry_internal::DeleteKey(key, View(sub_key), true);
}

LONG RegEnumKeyW(HKEY key, DWORD index, char16_t* name, DWORD name_chars) {
  if (name == nullptr) return ERROR_INVALID_PARAMETER;
  std::u16string found;
  LONG status = registry_internal::EnumKey(key, index, &found);
  if (status != ERROR_SUCCESS) return status;
  if (found.size() + 1 > name_chars) return ERROR_MORE_DATA;
  std::memcpy(name, found.c_str(), (found.size() + 1) * sizeof(char16_t));
  return ERROR_SUCCESS;
}

}  // namespace vexa::platform
