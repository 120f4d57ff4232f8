// The `A` registry functions: names and the data of the string types pass through the ANSI
// code page. String data is stored as UTF-16, one unit per ANSI byte, so sizes in bytes
// halve and double on the way.
#include <cstring>
#include <string>

#include "platform/codepage/code_page.h"
#include "platform/registry/registry.h"
#include "registry_core.h"

namespace vexa::platform {

using registry_internal::HiveValue;

namespace {

std::u16string Wide(const char* text) {
  return text == nullptr ? std::u16string() : AnsiToUtf16(text);
}

bool IsStringType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::u16string FromUtf16Bytes(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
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
  if (reserved != nullptr || (data != nullptr && data_size == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  HiveValue value;
  LONG status = registry_internal::QueryValue(key, Wide(value_name), &value);
  if (status != ERROR_SUCCESS) return status;
  if (IsStringType(value.type)) value.data = Utf16ToAnsi(FromUtf16Bytes(value.data));
  if (type != nullptr) *type = value.type;
  if (data_size == nullptr) return ERROR_SUCCESS;
  DWORD available = *data_size;
  *data_size = static_cast<DWORD>(value.data.size());
  if (data == nullptr) return ERROR_SUCCESS;
  if (available < value.data.size()) return ERROR_MORE_DATA;
  std::memcpy(data, value.data.data(), value.data.size());
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* value_name, DWORD reserved, DWORD type,
                    const uint8_t* data, DWORD data_size) {
  if (reserved != 0 || (data == nullptr && data_size != 0)) return ERROR_INVALID_PARAMETER;
  std::string bytes(reinterpret_cast<const char*>(data), data == nullptr ? 0 : data_size);
  if (IsStringType(type)) bytes = Utf16Bytes(AnsiToUtf16(bytes));
  return registry_internal::SetValue(key, HiveValue{Wide(value_name), type, bytes});
}

LONG RegDeleteValueA(HKEY key, const char* value_name) {
  return registry_internal::DeleteValue(key, Wide(value_name));
}

LONG RegDeleteKeyA(HKEY key, const char* sub_key) {
  if (sub_key == nullptr) return ERROR_INVALID_PARAMETER;
  return registry_internal::DeleteKey(key, Wide(sub_key), false);
}

}  // namespace vexa::platform
