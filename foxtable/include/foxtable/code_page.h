// Conversions between UTF-8 and the single-byte code pages of FoxPro tables, and the code
// page marks of the table header.
//
// Supported code pages: those of platform/codepage (437, 850, 1250, 1251, 1252 and 1258),
// whose tables these functions read. kUtf8 names UTF-8 text (the text of statements and of
// values a caller binds).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexa::foxtable {

inline constexpr int kUtf8 = 65001;

bool IsSupportedCodePage(int code_page);

// The bytes of `text` in `code_page` as UTF-8. Every byte decodes (undefined bytes become
// the code point of the same value). kUtf8 returns the text unchanged.
// REQUIRES: IsSupportedCodePage(code_page) or code_page == kUtf8.
std::string DecodeToUtf8(std::string_view text, int code_page);

// UTF-8 `text` as bytes of `code_page`; nullopt when the text is not valid UTF-8 or holds a
// character the code page cannot represent.
std::optional<std::string> EncodeFromUtf8(std::string_view text, int code_page);

// Converts between any two supported code pages (or kUtf8); nullopt as EncodeFromUtf8.
std::optional<std::string> ConvertText(std::string_view text, int from_code_page, int to_code_page);

// Upper- and lower-case forms of one byte in `code_page` (the byte itself when the letter
// has no single-byte counterpart).
unsigned char UpperByte(unsigned char byte, int code_page);
unsigned char LowerByte(unsigned char byte, int code_page);

// The code page a header's mark names: 0x00 gives `ansi_code_page`; an unknown mark gives
// nullopt.
std::optional<int> CodePageOfMark(uint8_t mark, int ansi_code_page);

// The mark FoxPro writes for `code_page`, 0x00 for a code page without one (such as 1258).
uint8_t MarkOfCodePage(int code_page);

}  // namespace vexa::foxtable
