/*
 * Turns statement text into a flat token list in one left-to-right pass. Whitespace is skipped,
 * and the first character of each token decides whether an identifier, number, quoted text, ?
 * parameter, dotted word or symbol is read. Each token keeps its byte offset so the parser can
 * report positions. The list always ends with a kEnd token placed at the text's length, so the
 * parser can look ahead without bounds checks.
 */
#include "sql_lexer.h"

#include <cctype>

#include "foxtable/error.h"
#include "platform/text/ascii.h"

namespace vexa::foxtable {
namespace {

bool IsIdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Positions are stored from 0 but reported from 1, so a fault in the first character reads as
// position 1.
[[noreturn]] void SyntaxError(size_t position, const std::string& what) {
  throw Error(ErrorCode::kSyntax,
              "Syntax error at position " + std::to_string(position + 1) + ": " + what);
}

// .T. .F. .Y. .N. .NULL. .AND. .OR. .NOT. starting at sql[i]; false when it is none of them.
bool DottedWord(std::string_view sql, size_t i, Token* token, size_t* length) {
  // Scans the letters after the dot. The word counts only when at least one letter is followed by
  // a closing dot, so a lone '.' falls back to ReadSymbol and becomes a symbol.
  size_t end = i + 1;
  while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
  if (end >= sql.size() || sql[end] != '.' || end == i + 1) return false;
  std::string word = platform::AsciiUpper(sql.substr(i + 1, end - i - 1));
  if (word == "T" || word == "Y") {
    token->kind = TokenKind::kTrue;
  } else if (word == "F" || word == "N") {
    token->kind = TokenKind::kFalse;
  } else if (word == "NULL") {
    token->kind = TokenKind::kNull;
  } else if (word == "AND" || word == "OR" || word == "NOT") {
    // .AND. .OR. .NOT. become plain identifiers holding the upper-case word, so the parser treats
    // them exactly like AND, OR and NOT.
    token->kind = TokenKind::kIdentifier;
    token->text = word;
  } else {
    return false;
  }
  *length = end + 1 - i;
  return true;
}

size_t ReadString(std::string_view sql, size_t i, Token* token) {
  char quote = sql[i];
  std::string text;
  size_t j = i + 1;
  for (;;) {
    // The error names the opening quote, not the end of the text.
    if (j >= sql.size()) SyntaxError(i, "the text literal is not closed");
    if (sql[j] == quote) {
      // A doubled delimiter stands for one: 'It''s' yields It's.
      if (j + 1 < sql.size() && sql[j + 1] == quote) {
        text.push_back(quote);
        j += 2;
        continue;
      }
      break;
    }
    text.push_back(sql[j++]);
  }
  token->kind = TokenKind::kString;
  token->text = std::move(text);
  return j + 1;
}

size_t ReadSymbol(std::string_view sql, size_t i, Token* token) {
  // Two-character symbols are tried first so '<=' is one token rather than '<' followed by '='.
  static const char* kTwo[] = {"==", "<>", "!=", "<=", ">="};
  for (const char* two : kTwo) {
    if (sql.substr(i, 2) == two) {
      token->kind = TokenKind::kSymbol;
      token->text = two;
      return i + 2;
    }
  }
  if (std::string_view("(),.;=#<>+-*/!").find(sql[i]) == std::string_view::npos) {
    SyntaxError(i, std::string("unexpected character '") + sql[i] + "'");
  }
  token->kind = TokenKind::kSymbol;
  token->text = std::string(1, sql[i]);
  return i + 1;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < sql.size()) {
    char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token token;
    token.position = i;
    size_t length = 0;
    if (IsIdentStart(c)) {
      size_t end = i;
      while (end < sql.size() && IsIdentChar(sql[end])) ++end;
      token.kind = TokenKind::kIdentifier;
      token.text = std::string(sql.substr(i, end - i));
      i = end;
    } else if (IsDigit(c) || (c == '.' && i + 1 < sql.size() && IsDigit(sql[i + 1]))) {
      // A number may start with a dot ('.5'), and at most one dot is taken, so '1.2.3' lexes as
      // 1.2 then .3.
      size_t end = i;
      while (end < sql.size() && IsDigit(sql[end])) ++end;
      if (end < sql.size() && sql[end] == '.') {
        ++end;
        while (end < sql.size() && IsDigit(sql[end])) ++end;
      }
      token.kind = TokenKind::kNumber;
      token.text = std::string(sql.substr(i, end - i));
      i = end;
    } else if (c == '\'' || c == '"') {
      i = ReadString(sql, i, &token);
    } else if (c == '?') {
      token.kind = TokenKind::kParameter;
      ++i;
    } else if (c == '.' && DottedWord(sql, i, &token, &length)) {
      // This is reached only after the number branch, so a dot followed by a digit is never tried
      // as a dotted word.
      i += length;
    } else {
      i = ReadSymbol(sql, i, &token);
    }
    tokens.push_back(std::move(token));
  }
  Token end;
  end.position = sql.size();
  tokens.push_back(end);
  return tokens;
}

}  // namespace vexa::foxtable
