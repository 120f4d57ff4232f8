// The registry: keys and typed values under predefined roots, kept in the platform home.
//
// Each hive is a file <platform home>/registry/<ROOT>.hive (format in hive.h).
//
// The functions have the names, arguments and result codes of the platform's registry
// functions, so code written against them reads as it would on Windows. The constants carry
// the Windows names in another spelling (kHkeyClassesRoot for HKEY_CLASSES_ROOT, kRegSz for
// REG_SZ, kErrorSuccess for ERROR_SUCCESS) and the same values, because <windows.h> defines
// the Windows names as macros. The `A` and `W` functions are real functions there too (only
// the names without a suffix are macros), so a Windows build implements this same header
// over advapi32, a function here calling its namesake there.
//
// Handles: HKEY is a 32-bit handle value. The predefined roots are the values Windows gives
// them, which <windows.h> sign-extends to pointer width ((HKEY)(ULONG_PTR)(LONG)0x80000000);
// an opened key on Windows is a kernel handle, of which only the low 32 bits are significant
// even in a 64-bit process. So a handle maps to a Windows HKEY by sign extension of these 32
// bits, and back by truncation, with nothing to look up. (HKEY, LONG and DWORD are type names
// there, not macros.)
//
// Keys are case-insensitive and case-preserving. Every call is a short transaction: a change
// locks the registry against other processes, reads the hive, changes it and replaces the hive
// file atomically, so other processes see a change whole or not at all and a crash never
// leaves a half-written hive. Reads take no lock. No handle holds a lock between calls: a
// handle only names its key, which another process may delete meanwhile (kErrorKeyDeleted).
//
// The `A` functions pass key names, value names and the data of the string types through the
// ANSI code page of the settings (see platform/codepage), so characters it cannot hold
// become '?'. The `W` functions take UTF-16. Values are stored as UTF-16 internally, as on
// Windows.
//
// Roots: kHkeyClassesRoot is the key SOFTWARE\Classes of kHkeyLocalMachine and
// kHkeyCurrentConfig its key SYSTEM\CurrentControlSet\Hardware Profiles\Current;
// kHkeyLocalMachine, kHkeyCurrentUser and kHkeyUsers are hives of their own;
// kHkeyPerformanceData and kHkeyDynData open but hold nothing and refuse changes.
//
// Path rules: sub-key paths separate names with '\'; one trailing '\' is ignored; an empty
// name inside a path (a leading '\' or "a\\b") is kErrorBadPathname; a key name is at most
// 255 characters.
//
// The functions are safe to call from several threads.
#pragma once

#include <cstdint>

namespace vexa::platform {

using HKEY = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;

inline constexpr HKEY kHkeyClassesRoot = 0x80000000;
inline constexpr HKEY kHkeyCurrentUser = 0x80000001;
inline constexpr HKEY kHkeyLocalMachine = 0x80000002;
inline constexpr HKEY kHkeyUsers = 0x80000003;
inline constexpr HKEY kHkeyPerformanceData = 0x80000004;
inline constexpr HKEY kHkeyCurrentConfig = 0x80000005;
inline constexpr HKEY kHkeyDynData = 0x80000006;

inline constexpr DWORD kRegNone = 0;
inline constexpr DWORD kRegSz = 1;
inline constexpr DWORD kRegExpandSz = 2;
inline constexpr DWORD kRegBinary = 3;
inline constexpr DWORD kRegDword = 4;
inline constexpr DWORD kRegDwordBigEndian = 5;
inline constexpr DWORD kRegLink = 6;
inline constexpr DWORD kRegMultiSz = 7;
inline constexpr DWORD kRegQword = 11;

inline constexpr LONG kErrorSuccess = 0;
inline constexpr LONG kErrorFileNotFound = 2;
inline constexpr LONG kErrorAccessDenied = 5;
inline constexpr LONG kErrorInvalidHandle = 6;
inline constexpr LONG kErrorInvalidParameter = 87;
inline constexpr LONG kErrorBadPathname = 161;
inline constexpr LONG kErrorMoreData = 234;
inline constexpr LONG kErrorBadDb = 1009;             // a hive file that cannot be read
inline constexpr LONG kErrorKeyDeleted = 1018;        // the handle's key no longer exists
inline constexpr LONG kErrorRegistryIoFailed = 1016;  // the hive file cannot be written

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
// reported. A buffer too small gives kErrorMoreData with the needed size in *data_size.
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
// of its own (kErrorAccessDenied otherwise), as on the NT family.
LONG RegDeleteKeyA(HKEY key, const char* sub_key);
LONG RegDeleteKeyW(HKEY key, const char16_t* sub_key);

// Deletes the sub-key with everything below it (`sub_key` null or empty: everything below
// `key`, which itself stays).
LONG RegDeleteTreeW(HKEY key, const char16_t* sub_key);

// The name of the index-th sub-key (in the order the keys were created) into `name`, which
// holds `name_chars` characters including the terminating null. kErrorNoMoreItems past
// the last one.
inline constexpr LONG kErrorNoMoreItems = 259;
LONG RegEnumKeyW(HKEY key, DWORD index, char16_t* name, DWORD name_chars);

}  // namespace vexa::platform
