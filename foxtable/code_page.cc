#include "foxtable/code_page.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "code_page_tables.h"

namespace vexa::foxtable {
namespace {

const CodePageTable* FindTable(int code_page) {
  for (int i = 0; i < kCodePageTableCount; ++i) {
    if (kCodePageTables[i].code_page == code_page) return &kCodePageTables[i];
  }
  return nullptr;
}

// Unicode -> byte for every table, built once.
const std::unordered_map<char32_t, uint8_t>& ReverseMap(const CodePageTable* table) {
  static const std::vector<std::unordered_map<char32_t, uint8_t>> maps = [] {
    std::vector<std::unordered_map<char32_t, uint8_t>> all(kCodePageTableCount);
    for (int i = 0; i < kCodePageTableCount; ++i) {
      for (int b = 255; b >= 0; --b) all[i][kCodePageTables[i].to_unicode[b]] = uint8_t(b);
    }
    return all;
  }();
  return maps[table - kCodePageTables];
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(char(c));
  } else if (c < 0x800) {
    out->push_back(char(0xC0 | (c >> 6)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(char(0xE0 | (c >> 12)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (c >> 18)));
    out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  }
}

// Reads one code point at text[*pos]; nullopt for a malformed sequence.
std::optional<char32_t> NextUtf8(std::string_view text, size_t* pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(*pos);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra < 0 || *pos + extra >= text.size()) return std::nullopt;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = byte(*pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  *pos += extra + 1;
  return c;
}

// Code page 1258 holds most Vietnamese letters as a base letter and a tone mark.
bool AppendDecomposed(char32_t c, int code_page, std::string* out) {
  if (code_page != 1258) return false;
  const Decomposition* begin = kCp1258Decompositions;
  const Decomposition* end = begin + kCp1258DecompositionCount;
  const Decomposition* it = std::lower_bound(
      begin, end, c, [](const Decomposition& d, char32_t key) { return d.code_point < key; });
  if (it == end || it->code_point != c) return false;
  out->push_back(char(it->base));
  out->push_back(char(it->mark));
  return true;
}

}  // namespace

bool IsSupportedCodePage(int code_page) {
  return FindTable(code_page) != nullptr;
}

std::string DecodeToUtf8(std::string_view text, int code_page) {
  const CodePageTable* table = FindTable(code_page);
  if (table == nullptr) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (unsigned char b : text) AppendUtf8(table->to_unicode[b], &out);
  return out;
}

std::optional<std::string> EncodeFromUtf8(std::string_view text, int code_page) {
  std::string out;
  out.reserve(text.size());
  if (code_page == kUtf8) {
    for (size_t pos = 0; pos < text.size();) {
      if (!NextUtf8(text, &pos)) return std::nullopt;
    }
    return std::string(text);
  }
  const CodePageTable* table = FindTable(code_page);
  if (table == nullptr) return std::nullopt;
  const auto& reverse = ReverseMap(table);
  for (size_t pos = 0; pos < text.size();) {
    std::optional<char32_t> c = NextUtf8(text, &pos);
    if (!c) return std::nullopt;
    auto it = reverse.find(*c);
    if (it != reverse.end()) {
      out.push_back(char(it->second));
    } else if (!AppendDecomposed(*c, code_page, &out)) {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> ConvertText(std::string_view text, int from_code_page,
                                       int to_code_page) {
  if (from_code_page == to_code_page) return std::string(text);
  if (from_code_page == kUtf8) return EncodeFromUtf8(text, to_code_page);
  return EncodeFromUtf8(DecodeToUtf8(text, from_code_page), to_code_page);
}

unsigned char UpperByte(unsigned char byte, int code_page) {
  const CodePageTable* table = FindTable(code_page);
  if (table == nullptr) return byte >= 'a' && byte <= 'z' ? byte - 32 : byte;
  return table->upper[byte];
}

unsigned char LowerByte(unsigned char byte, int code_page) {
  const CodePageTable* table = FindTable(code_page);
  if (table == nullptr) return byte >= 'A' && byte <= 'Z' ? byte + 32 : byte;
  return table->lower[byte];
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
  if (mark == 0) return ansi_code_page;
  for (const MarkEntry& entry : kMarks) {
    if (entry.mark == mark) return entry.code_page;
  }
  return std::nullopt;
}

uint8_t MarkOfCodePage(int code_page) {
  for (const MarkEntry& entry : kMarks) {
    if (entry.code_page == code_page) return entry.mark;
  }
  return 0;
}

}  // namespace vexa::foxtable
