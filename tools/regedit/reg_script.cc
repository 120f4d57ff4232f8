/*
 * Turns the bytes of a registry script into a list of operations. Decode picks the text encoding
 * from the byte order mark, and LogicalLines splits the text into lines, joining continuations and
 * keeping each line's first line number. ParseRegScript checks the header line and then reads each
 * line as a key line (ParseKeyLine) or a value line (ParseValueLine, then ParseData). Value lines
 * count only while a key opened without error is current. Every line after the header becomes one
 * operation or one entry in bad_lines, so a bad line never stops the parse.
 */
#include "reg_script.h"

#include "platform/codepage/code_page.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"

namespace vexa::tools {
namespace {

using platform::DWORD;

std::u16string Decode(std::string_view bytes) {
  // A UTF-16LE or UTF-8 byte order mark is stripped and selects that decoding; any other bytes are
  // read in the ANSI code page.
  if (bytes.substr(0, 2) == "\xFF\xFE") return platform::FromUtf16LeBytes(bytes.substr(2));
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return platform::Utf8ToUtf16(bytes.substr(3));
  return platform::AnsiToUtf16(bytes);
}

// Both spellings match without regard to case, so "hklm" and "HKEY_LOCAL_MACHINE" give the same
// root.
std::optional<platform::HKEY> RootNamed(std::u16string_view name) {
  struct Root {
    const char16_t* full;
    const char16_t* brief;
    platform::HKEY key;
  } roots[] = {
      {u"HKEY_CLASSES_ROOT", u"HKCR", platform::kHkeyClassesRoot},
      {u"HKEY_CURRENT_USER", u"HKCU", platform::kHkeyCurrentUser},
      {u"HKEY_LOCAL_MACHINE", u"HKLM", platform::kHkeyLocalMachine},
      {u"HKEY_USERS", u"HKU", platform::kHkeyUsers},
      {u"HKEY_CURRENT_CONFIG", u"HKCC", platform::kHkeyCurrentConfig},
      {u"HKEY_DYN_DATA", u"HKDD", platform::kHkeyDynData},
  };
  for (const Root& root : roots) {
    if (platform::EqualsIgnoreCase(name, root.full) || platform::EqualsIgnoreCase(name, root.brief))
      return root.key;
  }
  return std::nullopt;
}

// "[ROOT\path]" or "[-ROOT\path]".
bool ParseKeyLine(std::u16string_view line, RegOperation& op) {
  // Shorter than three characters means nothing between the brackets. The caller has already
  // checked the leading '['.
  if (line.size() < 3 || line.back() != u']') return false;
  line = line.substr(1, line.size() - 2);
  op.kind = RegOperation::kOpenKey;
  if (!line.empty() && line.front() == u'-') {
    op.kind = RegOperation::kDeleteKey;
    line.remove_prefix(1);
  }
  size_t slash = line.find(u'\\');
  std::optional<platform::HKEY> root = RootNamed(line.substr(0, slash));
  if (!root) return false;
  op.root = *root;
  // Without a backslash the path is empty and the root itself is opened, as in "[HKCU]".
  op.path = slash == std::u16string_view::npos ? u"" : std::u16string(line.substr(slash + 1));
  // Deleting a root itself ("[-HKCU]") is refused, so only keys below a root can be deleted.
  return op.kind == RegOperation::kOpenKey || !op.path.empty();
}

// A quoted string at the start of `text`, consumed; nullopt when unterminated.
std::optional<std::u16string> ParseQuoted(std::u16string_view& text) {
  if (text.empty() || text.front() != u'"') return std::nullopt;
  std::u16string out;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == u'"') {
      text.remove_prefix(i + 1);
      return out;
    }
    if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'\\' || text[i + 1] == u'"')) {
      ++i;
    }
    out.push_back(text[i]);
  }
  return std::nullopt;
}

std::optional<uint32_t> ParseHexNumber(std::u16string_view text, size_t max_digits) {
  text = platform::TrimBlanks(text);
  // The digit limit also prevents overflow: 8 hex digits always fit in uint32, and 2 digits keep a
  // byte at most 0xFF.
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  uint32_t value = 0;
  for (char16_t c : text) {
    int digit = platform::HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

std::optional<std::string> ParseHexBytes(std::u16string_view text) {
  std::string bytes;
  text = platform::TrimBlanks(text);
  // Blanks around commas are allowed. Empty input, as in "hex:", yields no bytes, while a trailing
  // comma such as "01," is rejected.
  while (!text.empty()) {
    size_t comma = text.find(u',');
    std::optional<uint32_t> byte = ParseHexNumber(text.substr(0, comma), 2);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
    if (comma == std::u16string_view::npos) break;
    text = platform::TrimBlanks(text.substr(comma + 1));
    if (text.empty()) return std::nullopt;
  }
  return bytes;
}

bool IsTextType(DWORD type) {
  return type == platform::kRegSz || type == platform::kRegExpandSz ||
         type == platform::kRegMultiSz;
}

// What follows '=' in a value line.
bool ParseData(std::u16string_view text, bool ansi_hex, RegOperation& op) {
  op.kind = RegOperation::kSetValue;
  if (text == u"-") {
    op.kind = RegOperation::kDeleteValue;
    return true;
  }
  if (!text.empty() && text.front() == u'"') {
    std::optional<std::u16string> value = ParseQuoted(text);
    // Only blanks may follow the closing quote.
    if (!value || !platform::TrimBlanks(text).empty()) return false;
    op.type = platform::kRegSz;
    // The string is stored as UTF-16LE including its terminating NUL.
    op.data = platform::Utf16LeBytes(*value + u'\0');
    return true;
  }
  if (platform::StartsWithIgnoreCase(text, u"dword:")) {
    std::optional<uint32_t> value = ParseHexNumber(text.substr(6), 8);
    if (!value) return false;
    op.type = platform::kRegDword;
    // Copies the four bytes of the parsed number in the machine's byte order.
    op.data.assign(reinterpret_cast<const char*>(&*value), 4);
    return true;
  }
  if (!platform::StartsWithIgnoreCase(text, u"hex")) return false;
  text.remove_prefix(3);
  op.type = platform::kRegBinary;
  if (!text.empty() && text.front() == u'(') {
    size_t close = text.find(u')');
    if (close == std::u16string_view::npos) return false;
    // The type number inside the parentheses is hexadecimal, so "hex(2a):" gives type 42.
    std::optional<uint32_t> type = ParseHexNumber(text.substr(1, close - 1), 8);
    if (!type) return false;
    op.type = *type;
    text.remove_prefix(close + 1);
  }
  if (text.empty() || text.front() != u':') return false;
  std::optional<std::string> bytes = ParseHexBytes(text.substr(1));
  if (!bytes) return false;
  // In REGEDIT4 files, hex bytes of a text type are ANSI text re-encoded as UTF-16LE; otherwise
  // the bytes are stored as given.
  op.data = ansi_hex && IsTextType(op.type) ? platform::Utf16LeBytes(platform::AnsiToUtf16(*bytes))
                                            : *bytes;
  return true;
}

bool ParseValueLine(std::u16string_view line, bool ansi_hex, RegOperation& op) {
  // The caller passes only non-empty lines. "@" leaves the name empty, which marks the default
  // value.
  if (line.front() == u'@') {
    line.remove_prefix(1);
  } else {
    std::optional<std::u16string> name = ParseQuoted(line);
    if (!name) return false;
    op.name = *name;
  }
  line = platform::TrimBlanks(line);
  if (line.empty() || line.front() != u'=') return false;
  return ParseData(platform::TrimBlanks(line.substr(1)), ansi_hex, op);
}

// The file's lines, continuation lines joined; each with its first line's number.
std::vector<std::pair<int, std::u16string>> LogicalLines(std::u16string_view text) {
  std::vector<std::pair<int, std::u16string>> lines;
  bool continued = false;
  int number = 0;
  size_t start = 0;
  // The <= lets text ending in a newline yield a final empty line, and empty text yield one empty
  // line, so lines is never empty when lines.back() is used.
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    std::u16string_view line = platform::TrimBlanks(text.substr(start, end - start));
    ++number;
    if (continued) {
      lines.back().second += line;
    } else {
      lines.emplace_back(number, std::u16string(line));
    }
    std::u16string& last = lines.back().second;
    // A trailing backslash joins the next physical line, and the joined line keeps the first
    // line's number: `"a"=hex:01,\` followed by `02` is read as `"a"=hex:01,02`. Lines starting
    // with '[' never continue.
    continued = !last.empty() && last.back() == u'\\' && last.front() != u'[';
    if (continued) last.pop_back();
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<RegScript> ParseRegScript(std::string_view bytes) {
  std::vector<std::pair<int, std::u16string>> lines = LogicalLines(Decode(bytes));
  size_t first = 0;
  while (first < lines.size() && lines[first].second.empty()) ++first;
  if (first == lines.size()) return std::nullopt;
  const std::u16string& header = lines[first].second;
  // The header must match exactly, including case. REGEDIT4 turns on reading hex text values as
  // ANSI.
  bool version4 = header == u"REGEDIT4";
  if (!version4 && header != u"Windows Registry Editor Version 5.00") return std::nullopt;
  RegScript script;
  bool in_key = false;
  for (size_t i = first + 1; i < lines.size(); ++i) {
    const auto& [number, line] = lines[i];
    if (line.empty() || line.front() == u';') continue;
    RegOperation op;
    op.line = number;
    bool ok;
    if (line.front() == u'[') {
      ok = ParseKeyLine(line, op);
      // Only a key opened without error allows value lines, so after a key deletion or a bad key
      // line, values are bad until the next good open.
      in_key = ok && op.kind == RegOperation::kOpenKey;
    } else {
      // Value lines before any key line are recorded as bad.
      ok = in_key && ParseValueLine(line, version4, op);
    }
    if (ok) {
      script.operations.push_back(std::move(op));
    } else {
      script.bad_lines.push_back(number);
    }
  }
  return script;
}

}  // namespace vexa::tools
