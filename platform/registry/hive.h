// A hive in memory: a tree of keys holding typed values, and its file form.
//
// File form (UTF-8 text): the line "VEXA-HIVE 1", then for each key, parents before their
// children, a line "key<TAB>path" followed by one line "value<TAB>name<TAB>type<TAB>hex data"
// per value. Paths join key names with '\'; names escape '%', TAB, CR and LF as %25, %09,
// %0D and %0A. The root key has the empty path; the default value has the empty name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::platform::registry_internal {

struct HiveValue {
  std::u16string name;
  uint32_t type = 0;
  std::string data;  // the bytes; string types hold UTF-16LE
};

struct HiveKey {
  std::u16string name;
  std::vector<HiveValue> values;
  std::vector<HiveKey> subkeys;  // in creation order

  HiveKey* FindSubkey(std::u16string_view name);
  HiveValue* FindValue(std::u16string_view name);
  // Removes the sub-key or value; false when it does not exist.
  bool RemoveSubkey(std::u16string_view name);
  bool RemoveValue(std::u16string_view name);
};

using KeyPath = std::vector<std::u16string>;

// Names compare without regard to the case of Latin and Vietnamese letters.
bool NamesEqual(std::u16string_view a, std::u16string_view b);

// Walks `path` from `root`; null when a key on the way is missing.
HiveKey* FindKey(HiveKey& root, const KeyPath& path);
// Walks `path`, creating missing keys (with the path's spelling).
HiveKey& CreateKey(HiveKey& root, const KeyPath& path);

// Throws std::runtime_error for a malformed file.
HiveKey ParseHive(std::string_view text);
std::string FormatHive(const HiveKey& root);

}  // namespace vexa::platform::registry_internal
