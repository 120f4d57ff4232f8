/*
 * Maps bytes of one of the generated single-byte code pages to characters and back, changes the
 * case of a byte, and splits code page 1258 letters into base and tone mark. A CodePage holds only
 * a pointer into kCodePageTables; FindTable is the only way to get one, so the throwing
 * constructor and Find both ensure table_ is never null. The character-to-byte maps for all tables
 * are built together on the first ByteOf that needs one. The free conversions build a CodePage per
 * call and map unit by unit, so the output always has the input's length.
 */
#include "platform/codepage/code_page.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "code_page_tables.h"

namespace vexa::platform {
namespace {

// kCodePageTables, kCp1258Decompositions (sorted by code point) and their counts.
#include "code_page_tables.inc"

// A linear search over the few generated tables; nullptr for a number none of them holds.
const CodePageTable* FindTable(int code_page) {
  for (int i = 0; i < kCodePageTableCount; ++i) {
    if (kCodePageTables[i].code_page == code_page) return &kCodePageTables[i];
  }
  return nullptr;
}

// Character -> byte for every table, built once.
const std::unordered_map<char32_t, unsigned char>& ReverseOf(const CodePageTable* table) {
  // A function-local static, so the maps are built once, on first use; if a character sat at two
  // bytes, the higher byte would win.
  static const std::vector<std::unordered_map<char32_t, unsigned char>> maps = [] {
    std::vector<std::unordered_map<char32_t, unsigned char>> all(kCodePageTableCount);
    for (int i = 0; i < kCodePageTableCount; ++i) {
      for (int b = 0; b < 256; ++b) all[i][kCodePageTables[i].to_unicode[b]] = uint8_t(b);
    }
    return all;
  }();
  // The pointer's offset from kCodePageTables is the table's index, so `table` must point into
  // that array, as every CodePage's table_ does.
  return maps[table - kCodePageTables];
}

}  // namespace

bool IsKnownCodePage(int code_page) {
  return FindTable(code_page) != nullptr;
}

CodePage::CodePage(int number) : table_(FindTable(number)) {
  if (table_ == nullptr) {
    throw std::invalid_argument("unknown code page " + std::to_string(number));
  }
}

std::optional<CodePage> CodePage::Find(int number) {
  const CodePageTable* table = FindTable(number);
  if (table == nullptr) return std::nullopt;
  return CodePage(table);
}

char16_t CodePage::CharOf(unsigned char byte) const {
  return table_->to_unicode[byte];
}

std::optional<unsigned char> CodePage::ByteOf(char32_t c) const {
  // Bytes below 0x80 are ASCII in every table, so these skip the map; a code point above U+FFFF
  // can never match a 16-bit table entry and gives nullopt.
  if (c < 0x80) return static_cast<unsigned char>(c);
  const auto& reverse = ReverseOf(table_);
  auto found = reverse.find(c);
  if (found == reverse.end()) return std::nullopt;
  return found->second;
}

std::optional<std::array<unsigned char, 2>> CodePage::BaseAndMarkOf(char32_t c) const {
  // Only 1258 has decompositions; every other code page answers nullopt at once.
  if (table_->code_page != 1258) return std::nullopt;
  const Decomposition* begin = kCp1258Decompositions;
  const Decomposition* end = begin + kCp1258DecompositionCount;
  // Binary search, which relies on kCp1258Decompositions being sorted by code point; landing on a
  // larger code point means a miss.
  const Decomposition* it = std::lower_bound(
      begin, end, c, [](const Decomposition& d, char32_t key) { return d.code_point < key; });
  if (it == end || it->code_point != c) return std::nullopt;
  return std::array<unsigned char, 2>{it->base, it->mark};
}

unsigned char CodePage::Upper(unsigned char byte) const {
  return table_->upper[byte];
}

unsigned char CodePage::Lower(unsigned char byte) const {
  return table_->lower[byte];
}

std::u16string AnsiToUtf16(std::string_view bytes, int code_page) {
  CodePage page(code_page);
  std::u16string text;
  text.reserve(bytes.size());
  // Each byte gives exactly one UTF-16 unit, so the result has as many units as there are bytes.
  for (char c : bytes) text.push_back(page.CharOf(static_cast<unsigned char>(c)));
  return text;
}

std::string Utf16ToAnsi(std::u16string_view text, int code_page) {
  CodePage page(code_page);
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) bytes.push_back(static_cast<char>(page.ByteOf(c).value_or('?')));
  return bytes;
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  // Reads the code page from the settings on every call, so this can throw where the two-argument
  // form would not.
  return AnsiToUtf16(bytes, ActiveAnsiCodePage());
}

std::string Utf16ToAnsi(std::u16string_view text) {
  return Utf16ToAnsi(text, ActiveAnsiCodePage());
}

}  // namespace vexa::platform
