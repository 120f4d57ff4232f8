/*
 * Splits a connection string into key/value pairs and keeps the four properties the provider
 * reads. ParseConnectionString walks the text pair by pair. At each position it finds the next "="
 * and ";", trims the key, and hands ReadValue the position just past "=". ReadValue returns the
 * value and moves the position past the ";" that ends it. Any malformed pair stops the parse with
 * nullopt, so partly filled properties are never returned.
 */
#include "ado/connection_string.h"

#include "platform/text/ascii.h"

namespace vexa::ado {
namespace {

// The provider takes off spaces only around keys and values.
std::u16string_view TrimSpaces(std::u16string_view text) {
  // Only the space character is removed; tabs and other blanks stay part of the key or value.
  return platform::Trim(text, u' ');
}

// Reads the value that starts at `*pos` (after the "="), up to and past the ";" that ends it.
std::optional<std::u16string> ReadValue(std::u16string_view text, size_t* pos) {
  size_t start = *pos;
  while (start < text.size() && text[start] == u' ') ++start;
  if (start < text.size() && (text[start] == u'"' || text[start] == u'\'')) {
    char16_t quote = text[start];
    std::u16string value;
    size_t i = start + 1;
    for (;; ++i) {
      if (i >= text.size()) return std::nullopt;  // unterminated
      if (text[i] != quote) {
        value += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == quote) {
        value += quote;
        ++i;
      } else {
        break;
      }
    }
    size_t end = text.find(u';', i + 1);
    if (end == std::u16string_view::npos) end = text.size();
    // After the closing quote only spaces may come before the ";" or the end of the text; 'a' b
    // gives nullopt.
    if (!TrimSpaces(text.substr(i + 1, end - i - 1)).empty()) return std::nullopt;
    *pos = end + 1;
    return value;
  }
  // An unquoted value runs to the next ";", so it cannot hold a ";", while a "=" inside it is
  // kept.
  size_t end = text.find(u';', start);
  if (end == std::u16string_view::npos) end = text.size();
  *pos = end + 1;
  return std::u16string(TrimSpaces(text.substr(start, end - start)));
}

}  // namespace

std::optional<ConnectionProperties> ParseConnectionString(std::u16string_view text) {
  ConnectionProperties properties;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u';', pos);
    size_t equals = text.find(u'=', pos);
    // There is no "=" in this pair when none is left at all or the next ";" comes before it, as in
    // ";;" or "abc;Key=v".
    if (equals == std::u16string_view::npos || (end != std::u16string_view::npos && end < equals)) {
      // A pair without "=" is only allowed when it is empty.
      if (end == std::u16string_view::npos) end = text.size();
      if (!TrimSpaces(text.substr(pos, end - pos)).empty()) return std::nullopt;
      pos = end + 1;
      continue;
    }
    std::u16string_view key = TrimSpaces(text.substr(pos, equals - pos));
    if (key.empty()) return std::nullopt;
    pos = equals + 1;
    std::optional<std::u16string> value = ReadValue(text, &pos);
    if (!value) return std::nullopt;
    // A later pair with the same key overwrites the earlier value; keys matching none of these
    // four are read and dropped.
    if (platform::EqualsIgnoreCase(key, u"Provider")) {
      properties.provider = std::move(*value);
    } else if (platform::EqualsIgnoreCase(key, u"Data Source")) {
      properties.data_source = std::move(*value);
    } else if (platform::EqualsIgnoreCase(key, u"Password")) {
      properties.password = std::move(*value);
    } else if (platform::EqualsIgnoreCase(key, u"Collating Sequence")) {
      properties.collating_sequence = std::move(*value);
    }
  }
  return properties;
}

}  // namespace vexa::ado
