// Conversions between UTF-8 and UTF-16. A malformed sequence (an invalid UTF-8 byte, a lone
// surrogate) becomes U+FFFD; nothing throws.
#pragma once

#include <string>
#include <string_view>

namespace vexa::platform {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace vexa::platform
