/*
 * Reads and writes the text form of a cell grid used by the tests: one line per cell, giving an
 * address, a blank, then a constant, or a formula followed by " -> " and its current value. A
 * constant is quoted text with backslash escapes, TRUE, FALSE, an error literal, an ISO date or a
 * number. ParseSheetFixture splits the lines and reports any FixtureError with its line number.
 * FormatSheetFixture walks the grid and writes each cell back in the same form.
 */
#include "sheet_fixture.h"

#include <charconv>
#include <cstdio>

#include "automation/conversion.h"
#include "automation/date.h"
#include "automation/error.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"

namespace vexa::worksheet {
namespace {

using automation::Variant;
using automation::VarType;

constexpr std::string_view kArrow = " -> ";

class FixtureError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The text of a quoted content, escapes resolved.
std::u16string ParseQuoted(std::string_view content) {
  if (content.size() < 2 || content.front() != '"' || content.back() != '"') {
    throw FixtureError("a text must be in double quotes");
  }
  content = content.substr(1, content.size() - 2);
  std::u16string text;
  // Plain bytes are collected and converted together, so a multi-byte UTF-8 character is never
  // split at an escape.
  std::string plain;  // UTF-8 run since the last escape
  auto flush = [&] {
    text += platform::Utf8ToUtf16(plain);
    plain.clear();
  };
  for (size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c == '"') throw FixtureError("a double quote inside a text must be escaped");
    if (c != '\\') {
      plain += c;
      continue;
    }
    flush();
    if (++i == content.size()) throw FixtureError("a text ends in a lone backslash");
    switch (content[i]) {
      case '"':
        text += u'"';
        break;
      case '\\':
        text += u'\\';
        break;
      case 'r':
        text += u'\r';
        break;
      case 'n':
        text += u'\n';
        break;
      case 't':
        text += u'\t';
        break;
      case 'u': {
        // The four digits sit at i + 1 through i + 4, so i + 4 must still be inside the content.
        if (i + 4 >= content.size()) {
          throw FixtureError("\\u needs four hexadecimal digits");
        }
        int unit = 0;
        for (size_t k = 1; k <= 4; ++k) {
          int digit = platform::HexDigitValue(content[i + k]);
          if (digit < 0) throw FixtureError("\\u needs four hexadecimal digits");
          unit = unit * 16 + digit;
        }
        // Each escape gives one UTF-16 unit; a character outside the basic plane needs two
        // escapes.
        text += static_cast<char16_t>(unit);
        i += 4;
        break;
      }
      default:
        throw FixtureError("unknown escape in a text");
    }
  }
  flush();
  return text;
}

bool LooksLikeDate(std::string_view content) {
  // Matches the form 2024-05-01, with dashes at positions 4 and 7; ParseDate then checks the rest.
  return content.size() >= 10 && content[4] == '-' && content[7] == '-';
}

Variant ParseConstant(std::string_view content) {
  if (content.empty()) throw FixtureError("a cell needs a content");
  if (content.front() == '"') return Variant(ParseQuoted(content));
  if (content == "TRUE") return Variant(true);
  if (content == "FALSE") return Variant(false);
  if (content.front() == '#') {
    if (auto code = ErrorOfLiteral(platform::Utf8ToUtf16(content))) return Variant::Error(*code);
    throw FixtureError("unknown error value");
  }
  if (LooksLikeDate(content)) {
    try {
      return Variant(automation::ParseDate(platform::Utf8ToUtf16(content), automation::Locale{}));
    } catch (const automation::AutomationError&) {
      throw FixtureError("unreadable date");
    }
  }
  double number = 0;
  auto [end, error] = std::from_chars(content.data(), content.data() + content.size(), number);
  // The whole content must be read as the number, so "12.5" passes and "12x" is refused.
  if (error != std::errc() || end != content.data() + content.size()) {
    throw FixtureError("unreadable content");
  }
  return Variant(number);
}

// A formula's current value follows the first " -> " after which a readable content stands,
// so that the formula itself may hold the arrow.
Cell ParseContent(std::string_view content) {
  // Content not starting with = is a constant and has no formula text.
  if (content.empty() || content.front() != '=') return Cell{ParseConstant(content), u""};
  // Each later arrow is tried in turn. In ="a -> b" -> "x", the text after the first arrow begins
  // with b and fails to parse, so the second arrow is used.
  for (size_t arrow = content.find(kArrow, 1); arrow != std::string_view::npos;
       arrow = content.find(kArrow, arrow + 1)) {
    try {
      return Cell{ParseConstant(content.substr(arrow + kArrow.size())),
                  platform::Utf8ToUtf16(content.substr(0, arrow))};
    } catch (const FixtureError&) {
      // The arrow belongs to the formula.
    }
  }
  throw FixtureError("a formula needs \" -> \" and its current value");
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A trailing \r is dropped, so lines ending in CR LF read the same.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

void ParseLine(std::string_view line, CellGrid& cells) {
  // The first blank or tab ends the address; the rest, trimmed, is the content.
  size_t blank = line.find_first_of(" \t");
  if (blank == std::string_view::npos) throw FixtureError("a cell needs an address and a content");
  std::optional<CellAddress> address = ParseAddress(line.substr(0, blank));
  if (!address) throw FixtureError("not a cell address");
  // A second line for the same cell is refused rather than overwriting the first.
  if (cells.Find(*address) != nullptr) throw FixtureError("the cell is given twice");
  Cell cell = ParseContent(Trim(line.substr(blank)));
  // A content that would leave the cell empty is refused rather than being dropped.
  if (cell.IsEmpty()) throw FixtureError("a cell needs a content");
  cells.Set(*address, std::move(cell));
}

std::string QuoteText(std::u16string_view text) {
  std::string quoted = "\"";
  for (char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == u'\r') {
      quoted += "\\r";
    } else if (c == u'\n') {
      quoted += "\\n";
    } else if (c == u'\t') {
      quoted += "\\t";
    } else if (c >= 0x20 && c < 0x7F) {
      quoted += static_cast<char>(c);
    } else {
      char escape[8];
      // The buffer holds the backslash, u, four hex digits and the terminator.
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      quoted += escape;
    }
  }
  return quoted + "\"";
}

std::string FormatConstant(const Variant& value) {
  switch (value.type()) {
    case VarType::kBstr:
      return QuoteText(value.AsString());
    case VarType::kR8: {
      char digits[64];
      // The shortest form that reads back as the same double, such as 2.5 or -1234.5.
      auto [end, error] = std::to_chars(digits, digits + sizeof digits, value.AsR8());
      return std::string(digits, end);
    }
    case VarType::kDate:
      return automation::IsoDateText(value.AsDate());
    case VarType::kBool:
      return value.AsBool() ? "TRUE" : "FALSE";
    case VarType::kError:
      // An error code that has no literal is written as #VALUE!.
      return platform::Utf16ToUtf8(ErrorLiteral(value.AsError()).value_or(u"#VALUE!"));
    default:
      return "\"\"";  // the current value of a formula never calculated
  }
}

}  // namespace

CellGrid ParseSheetFixture(std::string_view text) {
  CellGrid cells;
  // Skipped lines are counted too, so the reported number is the line's place in the text.
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // The last line needs no newline.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    try {
      ParseLine(line, cells);
    } catch (const FixtureError& error) {
      // Rethrown as a plain invalid_argument that carries the line number.
      throw std::invalid_argument("sheet fixture line " + std::to_string(number) + ": " +
                                  error.what());
    }
  }
  return cells;
}

std::string FormatSheetFixture(const CellGrid& cells) {
  std::string text;
  // Lines follow the grid's own order, which is row order.
  for (const auto& [address, cell] : cells.cells()) {
    text += AddressText(address) + " ";
    // The formula and arrow come first, as ParseContent expects.
    if (cell.HasFormula()) text += platform::Utf16ToUtf8(cell.formula) + std::string(kArrow);
    text += FormatConstant(cell.value) + "\n";
  }
  return text;
}

}  // namespace vexa::worksheet
