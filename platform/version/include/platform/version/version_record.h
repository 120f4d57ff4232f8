// The version record of a program or library file: product name, internal name, original
// file name, versions and the self-registration mark, embedded in the file at build time and
// readable from the file without loading it, as the platform's version resource is.
//
// A file embeds its record once, at namespace scope:
//
//   VEXA_VERSION_RECORD("Runtime", "Qrtl18", "Qrtl18.fxp", "1.0.0.0", true);
//
// The record is stored as the marker "VEXA-VERSION-RECORD", then "key=value" entries, each
// ended by a null character, then an empty entry.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace vexa::platform {

struct VersionRecord {
  std::map<std::string, std::string> entries;  // ProductName, InternalName, ...

  std::string Get(const std::string& key) const {
    auto found = entries.find(key);
    return found == entries.end() ? "" : found->second;
  }
};

// The record of the file, or nullopt when the file cannot be read or holds none.
std::optional<VersionRecord> ReadVersionRecord(const std::string& path);

}  // namespace vexa::platform

#define VEXA_VERSION_RECORD_TEXT(product, internal, file_name, version, self_register) \
  "VEXA-VERSION-RECORD\0ProductName=" product "\0InternalName=" internal               \
  "\0OriginalFilename=" file_name "\0FileVersion=" version "\0ProductVersion=" version \
  "\0OLESelfRegister=" self_register "\0"

#define VEXA_VERSION_RECORD(product, internal, file_name, version, self_register)            \
  extern "C" __attribute__((used, visibility("default"))) const char vexa_version_record[] = \
      VEXA_VERSION_RECORD_TEXT(product, internal, file_name, version, self_register)
