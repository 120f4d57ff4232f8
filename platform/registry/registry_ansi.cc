// The `A` registry functions: names and the data of the string types pass through the ANSI
// code page. String data is stored as UTF-16, one unit per ANSI byte, so sizes in bytes
// halve and double on the way.
#include <string>

#include "platform/codepage/code_page.h"
#include "platform/codepage/utf.h"
#include "platform/registry/registry.h"
#include "registry_core.h"

namespace vexa::platform {

using registry_internal::HiveValue;

namespace {

std::u16string Wide(const char* text) {
  return text == nullptr ? std::u16string() : AnsiToUtf16(text);
}

bool IsStringType(DWORD type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// A stored value as the `A` functions give it: string data in the ANSI code page.
void ToAnsiData(HiveValue& value) {
  if (IsStringType(value.type)) value.data = Utf16ToAnsi(FromUtf16LeBytes(value.data));
}

// A value the `A` functions set, as it is stored: string data in UTF-16.
void FromAnsiData(HiveValue& value) {
  if (IsStringType(value.type)) value.data = Utf16LeBytes(AnsiToUtf16(value.data));
}

}  // namespace

LONG RegOpenKeyA(HKEY key, const char* sub_key, HKEY* result) {
  return registry_internal::OpenOrCreateKey(key, Wide(sub_key), false, result);
}

LONG RegCreateKeyA(HKEY key, const char* sub_key, HKEY* result) {
  return registry_internal::OpenOrCreateKey(key, Wide(sub_key), true, result);
}

LONG RegQueryValueExA(HKEY key, const char* value_name, DWORD* reserved, DWORD* type, uint8_t* data,
                      DWORD* data_size) {
  return registry_internal::QueryValueEx(key, Wide(value_name), reserved, type, data, data_size,
                                         ToAnsiData);
}

LONG RegSetValueExA(HKEY key, const char* value_name, DWORD reserved, DWORD type,
                    const uint8_t* data, DWORD data_size) {
  return registry_internal::SetValueEx(key, Wide(value_name), reserved, type, data, data_size,
                                       FromAnsiData);
}

LONG RegDeleteValueA(HKEY key, const char* value_name) {
  return registry_internal::DeleteValue(key, Wide(value_name));
}

LONG RegDeleteKeyA(HKEY key, const char* sub_key) {
  if (sub_key == nullptr) return kErrorInvalidParameter;
  return registry_internal::DeleteKey(key, Wide(sub_key), false);
}

}  // namespace vexa::platform
