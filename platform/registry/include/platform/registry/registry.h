// The registry: keys and typed values under predefined roots, kept in the platform home.
//
// Each hive is a file <platform home>/registry/<ROOT>.hive (format in hive.h).
//
// The functions have the names, arguments and result codes of the platform's registry
// functions, so code written against them reads as it would on Windows. Keys are
// case-insensitive and case-preserving. Every call is a short transaction: a change locks the
// registry against other processes, reads the hive, changes it and replaces the hive file
// atomically, so other processes see a change whole or not at all and a crash never leaves a
// half-written hive. Reads take no lock. No handle holds a lock between calls: a handle only
// names its key, which another process may delete meanwhile (ERROR_KEY_DELETED).
//
// The `A` functions pass key names, value names and the data of the string types through the
// ANSI code page of the settings (see platform/codepage), so characters it cannot hold
// become '?'. The `W` functions take UTF-16. Values are stored as UTF-16 internally, as on
// Windows.
//
// Roots: HKEY_CLASSES_ROOT is the key SOFTWARE\Classes of HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_CONFIG its key SYSTEM\CurrentControlSet\Hardware Profiles\Current;
// HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and HKEY_USERS are hives of their own;
// HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA open but hold nothing and refuse changes.
//
// Path rules: sub-key paths separate names with '\'; one trailing '\' is ignored; an empty
// name inside a path (a leading '\' or "a\\b") is ERROR_BAD_PATHNAME; a key name is at most
// 255 characters.
//
// The functions are safe to call from several threads.
#pragma once

#include <cstdint>

namespace vexa::platform {

using HKEY = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;
inline constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_BADDB = 1009;               // a hive file that cannot be read
inline constexpr LONG ERROR_KEY_DELETED = 1018;         // the handle's key no longer exists
inline constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016;  // the hive file cannot be written

// Opens an existing key below `key` (`sub_key` null or empty: `key` itself is returned).
LONG RegOpenKeyA(HKEY key, const char* sub_key, HKEY* result);
LONG RegOpenKeyW(HKEY key, const char16_t* sub_key, HKEY* result);

// Opens the key, creating it and every missing key on its path first.
LONG RegCreateKeyA(HKEY key, const char* sub_key, HKEY* result);
LONG RegCreateKeyW(HKEY key, const char16_t* sub_key, HKEY* result);

// Closing a predefined root does nothing and succeeds.
LONG RegCloseKey(HKEY key);

// Reads a value (`value_name` null or empty: the key's default value). `type`, `data` and
// `data_size` may each be null; with `data` null only the type and the size in bytes are
// reported. A buffer too small gives ERROR_MORE_DATA with the needed size in *data_size.
// `reserved` must be null.
LONG RegQueryValueExA(HKEY key, const char* value_name, DWORD* reserved, DWORD* type, uint8_t* data,
                      DWORD* data_size);
LONG RegQueryValueExW(HKEY key, const char16_t* value_name, DWORD* reserved, DWORD* type,
                      uint8_t* data, DWORD* data_size);

// Writes a value of the given type with `data_size` bytes of data. `reserved` must be 0.
LONG RegSetValueExA(HKEY key, const char* value_name, DWORD reserved, DWORD type,
                    const uint8_t* data, DWORD data_size);
LONG RegSetValueExW(HKEY key, const char16_t* value_name, DWORD reserved, DWORD type,
                    const uint8_t* data, DWORD data_size);

LONG RegDeleteValueA(HKEY key, const char* value_name);
LONG RegDeleteValueW(HKEY key, const char16_t* value_name);

// Deletes the sub-key `sub_key` of `key` (empty: `key` itself), which must have no sub-keys
// of its own (ERROR_ACCESS_DENIED otherwise), as on the NT family.
LONG RegDeleteKeyA(HKEY key, const char* sub_key);
LONG RegDeleteKeyW(HKEY key, const char16_t* sub_key);

// Deletes the sub-key with everything below it (`sub_key` null or empty: everything below
// `key`, which itself stays).
LONG RegDeleteTreeW(HKEY key, const char16_t* sub_key);

// The name of the index-th sub-key (in the order the keys were created) into `name`, which
// holds `name_chars` characters including the terminating null. ERROR_NO_MORE_ITEMS past
// the last one.
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
LONG RegEnumKeyW(HKEY key, DWORD index, char16_t* name, DWORD name_chars);

}  // namespace vexa::platform
