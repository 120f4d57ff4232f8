/*
 * Reads the file whole and scans it line by line for the first key in the first matching section,
 * more leniently than IniDocument: malformed lines are skipped instead of failing. The found
 * value, or the default, is then cut to the caller's buffer and ended with a NUL.
 */
#include "platform/home/profile_string.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/home/atomic_file.h"
#include "platform/home/ini_document.h"

namespace vexa::platform {
namespace {

std::string_view Unquoted(std::string_view value) {
  // Quotes are stripped only when the value has at least two characters and its first and last
  // characters are the same quote; "\"open" stays as it is.
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The value of the first `key` in the first `section` of `text`, if any.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  bool in_section = false;
  bool section_seen = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = TrimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line[0] == '[') {
      // Once the matching section has begun, the next header ends the search, so a later section
      // of the same name is never read.
      if (section_seen) return std::nullopt;  // the first matching section has ended
      size_t close = line.find(']');
      // Without a ']', the rest of the line after '[' is taken as the name.
      std::string_view name = line.substr(1, close == std::string_view::npos ? close : close - 1);
      in_section = EqualsIgnoreCase(TrimBlanks(name), section);
      section_seen = in_section;
      continue;
    }
    size_t eq = line.find('=');
    // Lines outside the section, lines starting with ';' and lines without '=' are skipped; a '#'
    // line that contains '=' is still read as an entry.
    if (!in_section || line.empty() || line[0] == ';' || eq == std::string_view::npos) continue;
    if (EqualsIgnoreCase(TrimBlanks(line.substr(0, eq)), key)) {
      return std::string(Unquoted(TrimBlanks(line.substr(eq + 1))));
    }
  }
  return std::nullopt;
}

}  // namespace

uint32_t GetPrivateProfileString(std::string_view section, std::string_view key,
                                 std::string_view default_value, char* buffer, uint32_t size,
                                 const std::string& host_path) {
  std::optional<std::string> value;
  try {
    if (std::optional<std::string> text = ReadWholeFile(host_path)) {
      value = FindValue(*text, section, key);
    }
  } catch (const std::exception&) {
    // An unreadable file reads as a missing one.
  }
  std::string_view result = value ? std::string_view(*value) : default_value;
  // size - 1 leaves room for the NUL; for example, a 300-character value with size 255 copies 254
  // characters.
  size_t count = std::min<size_t>(result.size(), size - 1);
  std::memcpy(buffer, result.data(), count);
  buffer[count] = '\0';
  return static_cast<uint32_t>(count);
}

}  // namespace vexa::platform
