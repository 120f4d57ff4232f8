// The tokens of one logical line.
//
// Identifiers (letters, digits, "_"), numbers (123, 1.5, .5, 1E3, 0x1F), strings between
// "...", '...' or [...], date literals {^2026-12-09} and {^2026-12-09 10:00:00} ({} is the
// empty date), the logical literals .T. .F. .Y. .N. and .NULL., the dotted operators .AND.
// .OR. .NOT., and the symbols + - * / % ^ ** = == <> != # < > <= >= ( ) , . @ $ ! ? ??.
// Words such as AND or WITH stay identifiers; the parser gives them their meaning. A dotted
// word is read as such wherever it stands, so no member may be called T, F, Y, N, NULL,
// AND, OR or NOT followed by another dot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa::vfphost {

enum class TokenKind { kIdentifier, kNumber, kString, kDate, kTrue, kFalse, kNull, kSymbol, kEnd };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;   // identifier as written, symbol ("<>" for != and #, "^" for **, "AND",
                      // "OR", "NOT" for the dotted and "!" forms), string contents, date text
  double number = 0;  // for kNumber
  size_t position = 0;

  bool Is(std::string_view symbol) const { return kind == TokenKind::kSymbol && text == symbol; }
  // True for an identifier equal to `word` in any case.
  bool IsWord(std::string_view word) const;
};

// The tokens of `line`, ending with a kEnd token. Throws ScriptError 10 for a character that
// starts no token or an unterminated string or date.
std::vector<Token> Tokenize(std::string_view line);

}  // namespace vexa::vfphost
