/*
 * Converts text between single-byte code pages and UTF-8, and maps the code-page mark byte of a
 * table header to a code page and back. Decoding goes byte by byte through platform::CodePage.
 * Encoding walks UTF-8 code points and may write a base letter plus a combining mark as two bytes.
 * ConvertText chains the two through UTF-8 unless both sides match or the source already is UTF-8.
 * Casing falls back to ASCII rules when the code page is unknown.
 */
#include "foxtable/code_page.h"

#include "platform/codepage/code_page.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"

namespace vexa::foxtable {
namespace {

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    if (!platform::NextUtf8CodePoint(text, &pos)) return false;
  }
  return true;
}

}  // namespace

bool IsSupportedCodePage(int code_page) {
  return platform::IsKnownCodePage(code_page);
}

std::string DecodeToUtf8(std::string_view text, int code_page) {
  std::optional<platform::CodePage> page = platform::CodePage::Find(code_page);
  // An unknown code page leaves the bytes as they are, so decoding never fails.
  if (!page) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (unsigned char b : text) {
    if (b < 0x80) {
      out.push_back(char(b));  // ASCII in every known code page
    } else {
      platform::AppendUtf8(page->CharOf(b), &out);
    }
  }
  return out;
}

std::optional<std::string> EncodeFromUtf8(std::string_view text, int code_page) {
  // For a UTF-8 target the text is only checked, not changed; one bad sequence makes the whole
  // result empty.
  if (code_page == kUtf8)
    return IsValidUtf8(text) ? std::optional(std::string(text)) : std::nullopt;
  std::optional<platform::CodePage> page = platform::CodePage::Find(code_page);
  if (!page) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out.push_back(text[pos++]);  // ASCII in every known code page
      continue;
    }
    std::optional<char32_t> c = platform::NextUtf8CodePoint(text, &pos);
    if (!c) return std::nullopt;
    if (std::optional<unsigned char> byte = page->ByteOf(*c)) {
      out.push_back(char(*byte));
    } else if (auto base_and_mark = page->BaseAndMarkOf(*c)) {
      out.push_back(char((*base_and_mark)[0]));
      out.push_back(char((*base_and_mark)[1]));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> ConvertText(std::string_view text, int from_code_page,
                                       int to_code_page) {
  // Equal code pages copy the bytes without checking them, even for UTF-8.
  if (from_code_page == to_code_page) return std::string(text);
  if (from_code_page == kUtf8) return EncodeFromUtf8(text, to_code_page);
  return EncodeFromUtf8(DecodeToUtf8(text, from_code_page), to_code_page);
}

unsigned char UpperByte(unsigned char byte, int code_page) {
  std::optional<platform::CodePage> page = platform::CodePage::Find(code_page);
  if (!page) return platform::AsciiUpper(char(byte));
  return page->Upper(byte);
}

unsigned char LowerByte(unsigned char byte, int code_page) {
  std::optional<platform::CodePage> page = platform::CodePage::Find(code_page);
  if (!page) return platform::AsciiLower(char(byte));
  return page->Lower(byte);
}

namespace {

struct MarkEntry {
  uint8_t mark;
  int code_page;
};

// FoxPro's marks for the supported code pages. 0x57 is the dBase "ANSI" mark that other
// xBase writers put into new tables; it is read as 1252.
constexpr MarkEntry kMarks[] = {
    {0x01, 437}, {0x02, 850}, {0x03, 1252}, {0xC8, 1250}, {0xC9, 1251}, {0x57, 1252},
};

}  // namespace

std::optional<int> CodePageOfMark(uint8_t mark, int ansi_code_page) {
  // A zero mark means the table names no code page, so the caller's ANSI code page applies.
  if (mark == 0) return ansi_code_page;
  for (const MarkEntry& entry : kMarks) {
    if (entry.mark == mark) return entry.code_page;
  }
  return std::nullopt;
}

uint8_t MarkOfCodePage(int code_page) {
  for (const MarkEntry& entry : kMarks) {
    // 1252 appears twice in the table and the first match wins, so tables written here get 0x03,
    // never 0x57. An unlisted code page gives 0.
    if (entry.code_page == code_page) return entry.mark;
  }
  return 0;
}

}  // namespace vexa::foxtable
