/*
 * Implements the cell search. Tokenize turns a pattern into literal and wildcard tokens, and
 * MatchTokens matches them against a cell's text. FindCell walks every stored cell of the grid and
 * keeps those inside the area whose SearchedText matches. It picks the nearest match in search
 * order. The grid's map is always ordered row by row, so FindCell compares OrderKey tuples instead
 * of relying on iteration order.
 */
#include "worksheet/cell_search.h"

#include <tuple>
#include <vector>

namespace vexa::worksheet {
namespace {

using automation::Variant;
using automation::VarType;

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A' + u'a';
  // 0xD7 lies between the Latin-1 capitals but is not a letter, so it is left as it is.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
  return c;
}

struct Token {
  enum Kind { kLiteral, kAnyOne, kAnyRun } kind;
  char16_t c = 0;
};

std::vector<Token> Tokenize(std::u16string_view pattern) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    // A ~ at the very end has nothing to escape and falls through to the literal branch as ~
    // itself.
    if (c == u'~' && i + 1 < pattern.size()) {
      tokens.push_back({Token::kLiteral, pattern[++i]});
    } else if (c == u'*') {
      tokens.push_back({Token::kAnyRun, c});
    } else if (c == u'?') {
      tokens.push_back({Token::kAnyOne, c});
    } else {
      tokens.push_back({Token::kLiteral, c});
    }
  }
  return tokens;
}

// Wildcard match with one back-tracking point: the last * seen.
bool MatchTokens(std::u16string_view text, const std::vector<Token>& tokens, bool match_case) {
  size_t t = 0, p = 0;
  size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    // Only the last * is retried. A mismatch resets the pattern to just after it and lets it cover
    // one more character of text.
    if (p < tokens.size() && tokens[p].kind == Token::kAnyRun) {
      star = p++;
      star_text = t;
    } else if (p < tokens.size() && (tokens[p].kind == Token::kAnyOne ||
                                     (match_case ? tokens[p].c == text[t]
                                                 : FoldCase(tokens[p].c) == FoldCase(text[t])))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < tokens.size() && tokens[p].kind == Token::kAnyRun) ++p;
  return p == tokens.size();
}

std::u16string ConstantText(const Variant& value, const automation::Locale& locale) {
  switch (value.type()) {
    case VarType::kBstr:
      return value.AsString();
    case VarType::kR8:
      return automation::FormatNumber(value.AsR8(), locale);
    case VarType::kDate:
      return automation::FormatDate(value.AsDate(), locale);
    case VarType::kBool:
      return value.AsBool() ? u"TRUE" : u"FALSE";
    case VarType::kError:
      // An error code outside the table reads as #VALUE!. Empty and other types give "", which
      // FindCell never matches.
      return ErrorLiteral(value.AsError()).value_or(u"#VALUE!");
    default:
      return u"";
  }
}

// The position of `address` in the search order, as a comparable key.
std::tuple<int32_t, int32_t> OrderKey(CellAddress address, SearchOrder order) {
  // Tuples compare lexicographically, so searching by columns, (column, row) puts C1 after A9.
  if (order == SearchOrder::kByColumns) return {address.column, address.row};
  return {address.row, address.column};
}

}  // namespace

bool MatchesPattern(std::u16string_view text, std::u16string_view pattern, LookAt look_at,
                    bool match_case) {
  std::vector<Token> tokens = Tokenize(pattern);
  if (look_at == LookAt::kPart) {
    // Part matching is a whole match of the pattern with * added on both sides.
    tokens.insert(tokens.begin(), Token{Token::kAnyRun});
    tokens.push_back(Token{Token::kAnyRun});
  }
  return MatchTokens(text, tokens, match_case);
}

std::u16string SearchedText(const Cell& cell, LookIn look_in, const automation::Locale& locale) {
  switch (look_in) {
    case LookIn::kFormulas:
      return cell.HasFormula() ? cell.formula : ConstantText(cell.value, locale);
    case LookIn::kValues:
      return ConstantText(cell.value, locale);
    case LookIn::kComments:
      // Comments give empty text, so a search in comments finds nothing.
      return u"";
  }
  // Reached only for a LookIn value outside the enumeration.
  return u"";
}

std::optional<CellAddress> FindCell(const CellGrid& cells, const CellRect& area, CellAddress start,
                                    const SearchOptions& options) {
  // The locale is read once per search, not once per cell.
  automation::Locale locale = automation::UserLocale();
  auto start_key = OrderKey(start, options.order);
  bool forward = options.direction == SearchDirection::kNext;
  std::optional<CellAddress> beyond_start;  // the nearest match past the start
  std::optional<CellAddress> wrapped;       // the match found after wrapping round
  for (const auto& [address, cell] : cells.cells()) {
    if (!area.Contains(address)) continue;
    std::u16string text = SearchedText(cell, options.look_in, locale);
    if (text.empty() || !MatchesPattern(text, options.what, options.look_at, options.match_case)) {
      continue;
    }
    auto key = OrderKey(address, options.order);
    // The start cell's key equals start_key, so it goes to wrapped. There it is chosen last:
    // forwards the smallest wrapped key wins, backwards the largest.
    bool past_start = forward ? key > start_key : key < start_key;
    std::optional<CellAddress>& slot = past_start ? beyond_start : wrapped;
    // Forwards the nearest is the smallest key past the start and, after wrapping, the
    // smallest overall; backwards the largest, likewise.
    if (!slot ||
        (forward ? key < OrderKey(*slot, options.order) : key > OrderKey(*slot, options.order))) {
      slot = address;
    }
  }
  // Searching forwards by rows from B2 with matches at A1, B2 and C3: C3 is past the start and is
  // returned. Without C3, wrapped holds A1 and B2, and A1 wins.
  return beyond_start ? beyond_start : wrapped;
}

}  // namespace vexa::worksheet
