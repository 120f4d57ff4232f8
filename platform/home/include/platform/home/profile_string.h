// Reading one value of an initialisation file, as the platform's profile-string call does.
//
// The file is a text of "[section]" headers and "key = value" lines, read as bytes (the
// caller's ANSI code page). Section names and keys match case-insensitively; the first
// matching section and, in it, the first matching key win. Blanks around names and values
// are dropped, and a value enclosed in a pair of matching quotes (" or ') loses them. Lines
// that fit neither form are passed over, so a malformed file never fails the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa::platform {

// Copies the value of `key` in `section` of the file `host_path` into `buffer` (at most
// size - 1 characters, then a terminating NUL), or `default_value` when the file, the
// section or the key is missing. Returns the number of characters copied, without the NUL.
// The bytes of `buffer` after the NUL are left as they were.
// REQUIRES: `buffer` holds at least `size` bytes; size > 0.
uint32_t GetPrivateProfileString(std::string_view section, std::string_view key,
                                 std::string_view default_value, char* buffer, uint32_t size,
                                 const std::string& host_path);

}  // namespace vexa::platform
