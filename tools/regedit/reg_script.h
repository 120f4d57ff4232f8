// A registry script (.reg file) read into the operations it asks for.
//
// Forms: "REGEDIT4" (text in the ANSI code page) and "Windows Registry Editor Version 5.00"
// (UTF-16LE with its byte order mark, as the platform's editor writes it; a UTF-8 byte
// order mark is understood too; without a mark the text is ANSI). Lines:
//   [ROOT\path]          opens the key, creating it and its parents
//   [-ROOT\path]         deletes the key with everything below it
//   "name"="text"        a REG_SZ value (\\ and \" escape); @ names the default value
//   "name"=dword:1f      a REG_DWORD value (up to 8 hexadecimal digits)
//   "name"=hex:01,ff     a REG_BINARY value; hex(N): a value of type N (hexadecimal)
//   "name"=-             deletes the value
//   ; comment            a line that ends in '\' continues on the next one
// Roots are written in full (HKEY_LOCAL_MACHINE) or short (HKLM). In REGEDIT4 files the
// bytes of hex(1), hex(2) and hex(7) values are ANSI text; in version 5.00 files UTF-16LE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace vexa::tools {

struct RegOperation {
  enum Kind { kOpenKey, kDeleteKey, kSetValue, kDeleteValue } kind = kOpenKey;
  int line = 0;
  platform::HKEY root = 0;   // kOpenKey, kDeleteKey
  std::u16string path;       // kOpenKey, kDeleteKey: below the root
  std::u16string name;       // values: the value's name, empty for the default value
  platform::DWORD type = 0;  // kSetValue
  std::string data;          // kSetValue: the bytes to store (strings as UTF-16LE)
};

struct RegScript {
  std::vector<RegOperation> operations;  // in file order
  std::vector<int> bad_lines;            // lines that could not be read, skipped
};

// Reads the script; nullopt when the file is not a registry script (no known first line).
std::optional<RegScript> ParseRegScript(std::string_view bytes);

}  // namespace vexa::tools
