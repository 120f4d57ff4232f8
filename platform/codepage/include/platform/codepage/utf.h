// Conversions between UTF-8, UTF-16 and the bytes of UTF-16LE. A malformed sequence (an
// invalid UTF-8 byte, a lone surrogate) becomes U+FFFD; nothing throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::platform {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The code point of the UTF-8 sequence at text[*pos], advancing *pos past it; nullopt, with
// *pos unchanged, for a malformed sequence (a bad or cut sequence, an overlong form, a
// surrogate, a value above U+10FFFF).
// REQUIRES: *pos < text.size().
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, size_t* pos);

// Appends the UTF-8 sequence of `code_point`.
// REQUIRES: code_point <= 0x10FFFF.
void AppendUtf8(char32_t code_point, std::string* out);

// UTF-16 text as its UTF-16LE bytes, and back (an odd last byte is dropped).
std::string Utf16LeBytes(std::u16string_view text);
std::u16string FromUtf16LeBytes(std::string_view bytes);

}  // namespace vexa::platform
