/*
 * Splits one line of script text into tokens in a single left-to-right pass. Run looks at the
 * character at pos_ and picks the reader for that kind of token. Each reader advances pos_ past
 * what it consumed and appends one token through Add. The readers share only the line view, pos_
 * and the growing tokens_ vector, which IsOperand also inspects to tell a leading-dot number from
 * a dot after an operand. A character that starts no token, or an unclosed string or date, ends
 * the pass through Malformed, which throws.
 */
#include "lexer.h"

#include <cctype>
#include <cstdlib>

#include "platform/text/ascii.h"
#include "script_error.h"

namespace vexa::vfphost {
namespace {

// Bytes of 0x80 and above count as letters, so every byte of a UTF-8 multi-byte sequence joins an
// identifier.
bool IsIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsIdentifierChar(char c) {
  return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c));
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True when the previous token can end an operand. After "obj" the text ".5" becomes the symbol
// "." followed by the number 5, while after "=" it is the number 0.5.
bool IsOperand(const std::vector<Token>& tokens) {
  if (tokens.empty()) return false;
  const Token& last = tokens.back();
  return last.kind == TokenKind::kIdentifier || last.kind == TokenKind::kNumber ||
         last.kind == TokenKind::kString || last.Is(")");
}

// Position is a 0-based offset into the line; the message reports a 1-based column, hence the +1.
[[noreturn]] void Malformed(const std::string& what, size_t position) {
  Fail(kErrSyntax, "Syntax error: " + what + " at column " + std::to_string(position + 1) + ".");
}

class Lexer {
 public:
  explicit Lexer(std::string_view line) : line_(line) {}

  std::vector<Token> Run() {
    // The order of the tests matters for a dot: it first tries to start a number, then a dotted
    // word such as .T., and only then becomes a plain symbol.
    while (pos_ < line_.size()) {
      char c = line_[pos_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (IsIdentifierStart(c)) {
        Identifier();
      } else if (IsDigit(c) ||
                 (c == '.' && Next(1) != 0 && IsDigit(Next(1)) && !IsOperand(tokens_))) {
        // Run only takes this branch for a leading dot when a digit follows and the previous token
        // cannot end an operand, so Number then reads ".5" with no integer digits.
        Number();
      } else if (c == '"' || c == '\'' || c == '[') {
        // A '[' string closes with ']'; a quoted string closes with the same quote character it
        // opened with.
        String(c == '[' ? ']' : c);
      } else if (c == '{') {
        DateLiteral();
      } else if (c == '.' && DottedWord()) {
      } else {
        Symbol();
      }
    }
    // The kEnd token sits at the column just past the line, so the list is never empty and its
    // last token always marks the end.
    Add(TokenKind::kEnd, "", pos_);
    return std::move(tokens_);
  }

 private:
  // Returns 0 past the end of the line; callers only compare the result with digits, letters or
  // signs, so 0 never matches any of them.
  char Next(size_t offset) const { return pos_ + offset < line_.size() ? line_[pos_ + offset] : 0; }

  void Add(TokenKind kind, std::string text, size_t position, double number = 0) {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    token.position = position;
    token.number = number;
    tokens_.push_back(std::move(token));
  }

  void Identifier() {
    size_t start = pos_;
    while (pos_ < line_.size() && IsIdentifierChar(line_[pos_])) ++pos_;
    Add(TokenKind::kIdentifier, std::string(line_.substr(start, pos_ - start)), start);
  }

  void Number() {
    size_t start = pos_;
    // The hex form needs at least one hex digit after the prefix; "0x" alone reads as the number 0
    // followed by the identifier x.
    if (line_[pos_] == '0' && (Next(1) == 'x' || Next(1) == 'X') &&
        std::isxdigit(static_cast<unsigned char>(Next(2)))) {
      pos_ += 2;
      while (pos_ < line_.size() && std::isxdigit(static_cast<unsigned char>(line_[pos_]))) ++pos_;
      std::string digits(line_.substr(start + 2, pos_ - start - 2));
      Add(TokenKind::kNumber, std::string(line_.substr(start, pos_ - start)), start,
          static_cast<double>(std::strtoull(digits.c_str(), nullptr, 16)));
      return;
    }
    while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_;
    // A dot joins the number only when a digit follows, so "1." lexes as the number 1 and then the
    // symbol ".".
    if (pos_ < line_.size() && line_[pos_] == '.' && IsDigit(Next(1))) {
      ++pos_;
      while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_;
    }
    // An exponent needs a digit, optionally after a sign: "1E3" is 1000 and "1E-2" is 0.01, while
    // in "1E" the E is left for the next token.
    if ((Next(0) == 'e' || Next(0) == 'E') &&
        (IsDigit(Next(1)) || ((Next(1) == '+' || Next(1) == '-') && IsDigit(Next(2))))) {
      pos_ += 2;
      while (pos_ < line_.size() && IsDigit(line_[pos_])) ++pos_;
    }
    std::string text(line_.substr(start, pos_ - start));
    Add(TokenKind::kNumber, text, start, std::strtod(text.c_str(), nullptr));
  }

  void String(char closing) {
    size_t start = pos_;
    // There are no escapes: the string ends at the first closing character after the opener, so a
    // string cannot contain its own delimiter.
    size_t end = line_.find(closing, pos_ + 1);
    if (end == std::string_view::npos) Malformed("unterminated string", start);
    Add(TokenKind::kString, std::string(line_.substr(pos_ + 1, end - pos_ - 1)), start);
    pos_ = end + 1;
  }

  void DateLiteral() {
    size_t start = pos_;
    // Leading blanks inside the braces are skipped and one leading '^' is dropped, so
    // {^yyyy-mm-dd} yields the text yyyy-mm-dd and an empty {} yields empty date text.
    size_t end = line_.find('}', pos_);
    if (end == std::string_view::npos) Malformed("unterminated date", start);
    std::string_view inside = line_.substr(pos_ + 1, end - pos_ - 1);
    while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
    if (!inside.empty() && inside.front() != '^')
      Malformed("date not in the form {^yyyy-mm-dd}", start);
    if (!inside.empty()) inside.remove_prefix(1);
    Add(TokenKind::kDate, std::string(inside), start);
    pos_ = end + 1;
  }

  // .T. .F. .Y. .N. .NULL. .AND. .OR. .NOT.; false when the text is none of them.
  bool DottedWord() {
    // The word runs to the next dot and is compared case-insensitively, so ".and." gives the
    // symbol AND. Only a match moves pos_; on false nothing is consumed and Run falls through to
    // Symbol for the dot.
    size_t end = line_.find('.', pos_ + 1);
    if (end == std::string_view::npos) return false;
    std::string word = platform::AsciiUpper(line_.substr(pos_ + 1, end - pos_ - 1));
    size_t start = pos_;
    if (word == "T" || word == "Y") {
      Add(TokenKind::kTrue, word, start);
    } else if (word == "F" || word == "N") {
      Add(TokenKind::kFalse, word, start);
    } else if (word == "NULL") {
      Add(TokenKind::kNull, word, start);
    } else if (word == "AND" || word == "OR" || word == "NOT") {
      Add(TokenKind::kSymbol, word, start);
    } else {
      return false;
    }
    pos_ = end + 1;
    return true;
  }

  void Symbol() {
    // Two-character symbols are tried before single ones, so "<=" is not split into "<" and "=";
    // "!=" and "**" are then renamed to the spellings the other forms use.
    static constexpr std::string_view kTwo[] = {"==", "<>", "!=", "<=", ">=", "**", "??"};
    size_t start = pos_;
    for (std::string_view two : kTwo) {
      if (line_.substr(pos_, 2) == two) {
        std::string text(two);
        if (text == "!=") text = "<>";
        if (text == "**") text = "^";
        Add(TokenKind::kSymbol, text, start);
        pos_ += 2;
        return;
      }
    }
    char c = line_[pos_];
    static constexpr std::string_view kOne = "+-*/%^=<>(),.@$!?#";
    if (kOne.find(c) == std::string_view::npos) {
      Malformed(std::string("unexpected character '") + c + "'", start);
    }
    std::string text(1, c);
    // Renaming '#' and '!' leaves the parser one spelling for each operator.
    if (text == "#") text = "<>";
    if (text == "!") text = "NOT";
    Add(TokenKind::kSymbol, text, start);
    ++pos_;
  }

  std::string_view line_;
  size_t pos_ = 0;
  std::vector<Token> tokens_;
};

}  // namespace

bool Token::IsWord(std::string_view word) const {
  return kind == TokenKind::kIdentifier && platform::EqualsIgnoreCase(text, word);
}

// Each call builds a fresh Lexer; Run moves its tokens out, so a Lexer serves one line only.
std::vector<Token> Tokenize(std::string_view line) {
  return Lexer(line).Run();
}

}  // namespace vexa::vfphost
