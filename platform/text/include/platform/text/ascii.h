// ASCII helpers for names, keywords and switches: case of a letter, comparison ignoring case,
// blanks. Only the letters A-Z and a-z have a case here; every other unit (a code page's
// byte, a UTF-8 unit, a UTF-16 unit above 0x7F) passes unchanged, so the helpers are safe on
// text in any of those forms. Header only, standard library only.
#pragma once

#include <string>
#include <string_view>

namespace vexa::platform {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
constexpr char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The value of a hexadecimal digit (0-9, a-f, A-F); -1 for any other character.
template <typename Char>
constexpr int HexDigitValue(Char c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The blanks: space, tab, line feed, vertical tab, form feed and carriage return.
template <typename Char>
constexpr bool IsBlank(Char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

namespace ascii_internal {

template <typename Char, typename Map>
std::basic_string<Char> Mapped(std::basic_string_view<Char> text, Map map) {
  std::basic_string<Char> out(text);
  for (Char& c : out) c = map(c);
  return out;
}

constexpr char32_t Code(char c) {
  return static_cast<unsigned char>(c);
}
constexpr char32_t Code(char16_t c) {
  return c;
}
constexpr char32_t Folded(char32_t c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

template <typename CharA, typename CharB>
constexpr bool EqualsIgnoreCase(std::basic_string_view<CharA> a, std::basic_string_view<CharB> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Folded(Code(a[i])) != Folded(Code(b[i]))) return false;
  }
  return true;
}

template <typename Char, typename IsBlank>
constexpr std::basic_string_view<Char> Trim(std::basic_string_view<Char> text, IsBlank is_blank) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace ascii_internal

inline std::string AsciiUpper(std::string_view text) {
  return ascii_internal::Mapped(text, [](char c) { return AsciiUpper(c); });
}
inline std::string AsciiLower(std::string_view text) {
  return ascii_internal::Mapped(text, [](char c) { return AsciiLower(c); });
}
inline std::u16string AsciiUpper(std::u16string_view text) {
  return ascii_internal::Mapped(text, [](char16_t c) { return AsciiUpper(c); });
}
inline std::u16string AsciiLower(std::u16string_view text) {
  return ascii_internal::Mapped(text, [](char16_t c) { return AsciiLower(c); });
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return ascii_internal::EqualsIgnoreCase(a, b);
}
constexpr bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return ascii_internal::EqualsIgnoreCase(a, b);
}
// A name kept in char (a member's name in a class description) against UTF-16 text; a byte
// matches the UTF-16 unit of the same value.
constexpr bool EqualsIgnoreCase(std::string_view a, std::u16string_view b) {
  return ascii_internal::EqualsIgnoreCase(a, b);
}

constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}
constexpr bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}
constexpr bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// The text without leading and trailing blanks.
constexpr std::string_view TrimBlanks(std::string_view text) {
  return ascii_internal::Trim(text, IsBlank<char>);
}
constexpr std::u16string_view TrimBlanks(std::u16string_view text) {
  return ascii_internal::Trim(text, IsBlank<char16_t>);
}

// The text without leading and trailing `blank` characters (FoxPro's ALLTRIM and the
// provider's connection strings take off spaces only).
constexpr std::u16string_view Trim(std::u16string_view text, char16_t blank) {
  return ascii_internal::Trim(text, [blank](char16_t c) { return c == blank; });
}

}  // namespace vexa::platform
