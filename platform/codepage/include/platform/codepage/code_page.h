// The workstation's ANSI code page: single-byte text to UTF-16 and back, as the platform's
// `A` functions convert it.
//
// Two code pages are known: 1252 (Western) and 1258 (Vietnamese). Every byte maps to one
// UTF-16 unit; a byte that the code page leaves undefined maps to the control character of
// the same code (0x81 to U+0081), so any byte string survives the trip to UTF-16 and back.
// A character that the code page cannot hold becomes '?'. No best-fit mapping is done.
#pragma once

#include <string>
#include <string_view>

namespace vexa::platform {

bool IsKnownCodePage(int code_page);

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
