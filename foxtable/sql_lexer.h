// Splits statement text into tokens. Text literals are taken out whole ('...' or "...", a
// doubled delimiter standing for one), so their content is never read as statement syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa::foxtable {

enum class TokenKind {
  kIdentifier,  // also keywords, compared without regard to case
  kNumber,
  kString,
  kParameter,  // ?
  kSymbol,     // ( ) , . ; = == <> != # < <= > >= + - * / !
  kTrue,       // .T. .Y.
  kFalse,      // .F. .N.
  kNull,       // .NULL.
  kEnd,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // identifier/symbol as written; string content; number digits
  size_t position = 0;
};

// Throws Error(kSyntax) for an unterminated string or a character no token starts with.
std::vector<Token> Tokenize(std::string_view sql);

}  // namespace vexa::foxtable
