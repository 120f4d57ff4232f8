// Single-byte code pages: the character of each byte and back, the case of a byte, and the
// workstation's ANSI code page, through which the platform's `A` functions convert text.
//
// Known code pages: 437 and 850 (DOS), 1250, 1251, 1252 and 1258 (Windows). Every byte maps
// to one UTF-16 unit; a byte that the code page leaves undefined maps to the control
// character of the same code (0x81 to U+0081), so any byte string survives the trip to
// UTF-16 and back. Bytes below 0x80 are ASCII in all of them. The tables are generated from
// Python's codecs (gen_code_page_tables.py beside the sources writes code_page_tables.inc).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vexa::platform {

struct CodePageTable;

bool IsKnownCodePage(int code_page);

// One known code page. Cheap to copy; the tables it reads are built into the program.
class CodePage {
 public:
  // REQUIRES: IsKnownCodePage(number); otherwise throws std::invalid_argument.
  explicit CodePage(int number);
  // The code page `number`; nullopt when it is not known.
  static std::optional<CodePage> Find(int number);

  char16_t CharOf(unsigned char byte) const;
  // The byte that holds `c`; nullopt when the code page has none.
  std::optional<unsigned char> ByteOf(char32_t c) const;
  // A letter without a byte of its own that the code page writes as a base letter followed
  // by a combining mark (1258 writes most Vietnamese letters so): the two bytes; nullopt for
  // every other character and code page.
  std::optional<std::array<unsigned char, 2>> BaseAndMarkOf(char32_t c) const;

  // The byte of the upper- or lower-case form of the byte's letter; the byte itself when it
  // is no letter or its other case has no byte of its own (ß in 1252).
  unsigned char Upper(unsigned char byte) const;
  unsigned char Lower(unsigned char byte) const;

 private:
  explicit CodePage(const CodePageTable* table) : table_(table) {}

  const CodePageTable* table_;
};

// Bytes in `code_page` to UTF-16 and back; a character the code page cannot hold becomes
// '?'. No best-fit mapping and no decomposition is done, as the platform's `A` functions do.
// REQUIRES: IsKnownCodePage(code_page); otherwise throws std::invalid_argument.
std::u16string AnsiToUtf16(std::string_view bytes, int code_page);
std::string Utf16ToAnsi(std::u16string_view text, int code_page);

// The code page of the platform home's settings (1252 when they do not say). Throws, as
// LoadSettings() does, when the settings file is malformed or cannot be read.
int ActiveAnsiCodePage();

// The same conversions through ActiveAnsiCodePage().
std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace vexa::platform
