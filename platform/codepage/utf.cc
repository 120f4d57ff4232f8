/*
 * Converts between UTF-8 and UTF-16 by way of code points. NextUtf8CodePoint decodes and checks
 * one UTF-8 sequence, AppendUtf8 and AppendUtf16 encode one code point, and Utf8ToUtf16 and
 * Utf16ToUtf8 loop over them, putting U+FFFD wherever the input is malformed. Utf16LeBytes and
 * FromUtf16LeBytes only split units into byte pairs and join them back. No state is kept between
 * calls.
 */
#include "platform/codepage/utf.h"

namespace vexa::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above U+FFFF the value less 0x10000 splits into a high and a low 10-bit half: U+1F600 gives
// 0xF600, so 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// The number of continuation bytes a lead byte announces; -1 for a byte that cannot lead.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead >> 5) == 0x6) return 1;
  if ((lead >> 4) == 0xE) return 2;
  if ((lead >> 3) == 0x1E) return 3;
  return -1;
}

}  // namespace

std::optional<char32_t> NextUtf8CodePoint(std::string_view text, size_t* pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(*pos);
  int extra = ContinuationCount(lead);
  // The last continuation byte would be text[*pos + extra], so a sequence cut by the end fails:
  // "\xC3" alone has pos 0, extra 1, and 1 >= 1.
  if (extra < 0 || *pos + extra >= text.size()) return std::nullopt;
  // Keeps the lead's payload bits: 0x1F for two-byte, 0x0F for three-byte and 0x07 for four-byte
  // sequences.
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = byte(*pos + i);
    // Each continuation must be 10xxxxxx; "\xE1\x41\x80" fails at the 0x41.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // The smallest value each length may carry, so overlong forms fail: "\xC0\x80" decodes to 0,
  // below 0x80.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // Also refuses encoded surrogates, "\xED\xA0\x80" being U+D800, and anything above U+10FFFF.
  if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  *pos += extra + 1;
  return c;
}

// Writes any value below 0x110000 as given, surrogates included; Utf16ToUtf8 replaces lone
// surrogates before calling it. U+00E9 gives 0xC0 | 0x03 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// A malformed sequence gives U+FFFD for its first byte and reading goes on at the next one.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // ASCII bytes are copied directly without a call to NextUtf8CodePoint.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      out.push_back(static_cast<char16_t>(text[i++]));
      continue;
    }
    std::optional<char32_t> c = NextUtf8CodePoint(text, &i);
    // On failure only the first byte is skipped, so each continuation byte of a broken sequence
    // gives its own U+FFFD: "\xE1\x80" yields two.
    if (!c) ++i;
    AppendUtf16(out, c.value_or(kReplacement));
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // One byte per unit is only the least the output can take; longer characters grow it.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate joins only with a low one right after it: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and i skips the low half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(c, &out);
  }
  return out;
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    // Low byte first, then high.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::u16string FromUtf16LeBytes(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // i + 1 < size stops before an odd last byte, which is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

}  // namespace vexa::platform
