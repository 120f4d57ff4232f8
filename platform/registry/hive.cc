/*
 * Parses and writes the text form of a hive and walks its key tree. ParseHive checks the header,
 * creates each key line's path with CreateKey and adds the value lines that follow to that key, so
 * a key may be listed more than once. FormatHive writes the tree back depth-first, values before
 * sub-keys. Lookups, removals and CreateKey all compare names through NamesEqual, so a name is
 * found under any case spelling.
 */
#include "hive.h"

#include <algorithm>
#include <stdexcept>

#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"

namespace vexa::platform::registry_internal {
namespace {

constexpr std::string_view kHeader = "VEXA-HIVE 1";

// Maps a UTF-16 unit to its upper-case partner. ASCII letters and 0xE0..0xFE (except 0xF7) drop
// 0x20, and 0xFF goes to 0x178. Ranges whose upper case is even clear the low bit (0x101 gives
// 0x100); ranges whose upper case is odd step an even unit down by one (0x13A gives 0x139). All
// other units stay as they are.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 0x20;
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  bool even_upper =
      (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x1EA0 && c <= 0x1EF9);
  if (even_upper) return c & ~1;
  bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (odd_upper && (c & 1) == 0) return c - 1;
  if (c == 0x1A1 || c == 0x1B0) return c - 1;
  return c;
}

std::string EscapeName(std::u16string_view name) {
  std::string out;
  // Escaping works on UTF-8 bytes. Only the escape mark and the bytes that would end a field or a
  // line are escaped, so '%' becomes %25.
  for (char c : Utf16ToUtf8(name)) {
    if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
      static const char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

[[noreturn]] void Malformed(size_t line) {
  throw std::runtime_error("malformed hive file at line " + std::to_string(line));
}

std::u16string UnescapeName(std::string_view text, size_t line) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A '%' needs two more characters: in "%4", i + 2 equals the size, so the text is malformed.
    if (i + 2 >= text.size()) Malformed(line);
    int high = platform::HexDigitValue(text[i + 1]), low = platform::HexDigitValue(text[i + 2]);
    if (high < 0 || low < 0) Malformed(line);
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return Utf8ToUtf16(out);
}

std::string HexOf(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
  }
  return out;
}

std::string BytesOf(std::string_view hex, size_t line) {
  if (hex.size() % 2 != 0) Malformed(line);
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = platform::HexDigitValue(hex[i]), low = platform::HexDigitValue(hex[i + 1]);
    if (high < 0 || low < 0) Malformed(line);
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

// Splits on every tab, and the last field runs to the end. An empty line therefore gives one empty
// field, so fields[0] always exists.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

KeyPath ParsePath(std::string_view text, size_t line) {
  KeyPath path;
  // The empty path is the root key. Otherwise an empty name, as with a leading '\' or two '\' in a
  // row, is malformed.
  if (text.empty()) return path;
  size_t start = 0;
  for (;;) {
    size_t slash = text.find('\\', start);
    std::u16string name = UnescapeName(text.substr(start, slash - start), line);
    if (name.empty()) Malformed(line);
    path.push_back(std::move(name));
    if (slash == std::string_view::npos) return path;
    start = slash + 1;
  }
}

void FormatKey(const HiveKey& key, const std::string& path, std::string& out) {
  out += "key\t" + path + "\n";
  for (const HiveValue& value : key.values) {
    out += "value\t" + EscapeName(value.name) + "\t" + std::to_string(value.type) + "\t" +
           HexOf(value.data) + "\n";
  }
  for (const HiveKey& sub : key.subkeys) {
    FormatKey(sub, path.empty() ? EscapeName(sub.name) : path + "\\" + EscapeName(sub.name), out);
  }
}

uint32_t ParseType(std::string_view text, size_t line) {
  // Takes at most ten digits, summed in 64 bits, so 9999999999 cannot overflow before the
  // UINT32_MAX check rejects it.
  if (text.empty() || text.size() > 10) Malformed(line);
  uint64_t type = 0;
  for (char c : text) {
    if (c < '0' || c > '9') Malformed(line);
    type = type * 10 + static_cast<uint64_t>(c - '0');
  }
  if (type > UINT32_MAX) Malformed(line);
  return static_cast<uint32_t>(type);
}

}  // namespace

// Lengths are compared first: folding maps one unit to one unit, so equal names must have equal
// lengths.
bool NamesEqual(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

HiveKey* HiveKey::FindSubkey(std::u16string_view wanted) {
  for (HiveKey& sub : subkeys) {
    if (NamesEqual(sub.name, wanted)) return &sub;
  }
  return nullptr;
}

HiveValue* HiveKey::FindValue(std::u16string_view wanted) {
  for (HiveValue& value : values) {
    if (NamesEqual(value.name, wanted)) return &value;
  }
  return nullptr;
}

bool HiveKey::RemoveSubkey(std::u16string_view wanted) {
  auto it = std::find_if(subkeys.begin(), subkeys.end(),
                         [&](const HiveKey& sub) { return NamesEqual(sub.name, wanted); });
  if (it == subkeys.end()) return false;
  subkeys.erase(it);
  return true;
}

bool HiveKey::RemoveValue(std::u16string_view wanted) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const HiveValue& value) { return NamesEqual(value.name, wanted); });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

HiveKey* FindKey(HiveKey& root, const KeyPath& path) {
  HiveKey* key = &root;
  for (const std::u16string& name : path) {
    key = key->FindSubkey(name);
    if (key == nullptr) return nullptr;
  }
  return key;
}

HiveKey& CreateKey(HiveKey& root, const KeyPath& path) {
  HiveKey* key = &root;
  for (const std::u16string& name : path) {
    HiveKey* sub = key->FindSubkey(name);
    if (sub == nullptr) {
      // push_back may move the existing sub-keys, so HiveKey pointers taken before this call can
      // be left dangling. The new key keeps the path's spelling.
      key->subkeys.push_back(HiveKey{name, {}, {}});
      sub = &key->subkeys.back();
    }
    key = sub;
  }
  return *key;
}

HiveKey ParseHive(std::string_view text) {
  HiveKey root;
  HiveKey* current = nullptr;
  size_t line_number = 0;
  size_t start = 0;
  // Empty text parses as an empty root. Any other text needs the header as its first line and a
  // '\n' after every line, the last included, which FormatHive always writes.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) Malformed(line_number + 1);  // a cut-off last line
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (line_number == 1) {
      if (line != kHeader) Malformed(line_number);
      continue;
    }
    std::vector<std::string_view> fields = SplitTabs(line);
    if (fields[0] == "key" && fields.size() == 2) {
      current = &CreateKey(root, ParsePath(fields[1], line_number));
    } else if (fields[0] == "value" && fields.size() == 4 && current != nullptr) {
      HiveValue value{UnescapeName(fields[1], line_number), ParseType(fields[2], line_number),
                      BytesOf(fields[3], line_number)};
      if (current->FindValue(value.name) != nullptr) Malformed(line_number);
      current->values.push_back(std::move(value));
    } else {
      Malformed(line_number);
    }
  }
  if (line_number == 0 && !text.empty()) Malformed(1);
  return root;
}

std::string FormatHive(const HiveKey& root) {
  std::string out(kHeader);
  out += "\n";
  FormatKey(root, "", out);
  return out;
}

}  // namespace vexa::platform::registry_internal
