// The lexer and the splitting of texts into logical lines.
#include "lexer.h"

#include <gtest/gtest.h>

#include "script_error.h"
#include "source_lines.h"

namespace vexa::vfphost {
namespace {

// Renders each token as a tag followed by one blank. Identifiers, numbers, strings and dates get a
// prefix and their text, other tokens appear as themselves, and the end of the line shows as "$".
std::string Kinds(std::string_view line) {
  std::string result;
  for (const Token& token : Tokenize(line)) {
    switch (token.kind) {
      case TokenKind::kIdentifier:
        result += "id:" + token.text;
        break;
      case TokenKind::kNumber:
        result += "n:" + token.text;
        break;
      case TokenKind::kString:
        result += "s:" + token.text;
        break;
      case TokenKind::kDate:
        result += "d:" + token.text;
        break;
      case TokenKind::kTrue:
        result += ".T.";
        break;
      case TokenKind::kFalse:
        result += ".F.";
        break;
      case TokenKind::kNull:
        result += ".NULL.";
        break;
      case TokenKind::kSymbol:
        result += token.text;
        break;
      case TokenKind::kEnd:
        result += "$";
        break;
    }
    result += ' ';
  }
  return result;
}

// The lexer normalises operators: .AND. and .or. become AND and OR, "!" becomes NOT, "!=", "#" and
// "<>" all become "<>", and "**" becomes "^". A backslash is no escape, so "Cod\" ends at its
// quote.
TEST(LexerTest, TokensOfLines) {
  struct Case {
    const char* line;
    const char* tokens;
  } cases[] = {
      {"x = 1.5", "id:x = n:1.5 $ "},
      {"o.Add(@n)", "id:o . id:Add ( @ id:n ) $ "},
      {"? .T. .AND. .f. .or. !.NULL.", "? .T. AND .F. OR NOT .NULL. $ "},
      {"a != b # c <> d ** 2", "id:a <> id:b <> id:c <> id:d ^ n:2 $ "},
      {"\"it's\" + 'say \"hi\"' + [both ' \"]", "s:it's + s:say \"hi\" + s:both ' \" $ "},
      {"{^2026-12-09 10:00:00} {}", "d:2026-12-09 10:00:00 d: $ "},
      {"x = .5 + 0x1F + 1e3", "id:x = n:.5 + n:0x1F + n:1e3 $ "},
      {"k_Cod = m_Root + \"Cod\\\"", "id:k_Cod = id:m_Root + s:Cod\\ $ "},
      {"?? a <= b >= c == d", "?? id:a <= id:b >= id:c == id:d $ "},
  };
  for (const Case& c : cases) EXPECT_EQ(Kinds(c.line), c.tokens) << c.line;
  // 0x1F is read as 1 * 16 + 15 = 31.
  EXPECT_EQ(Tokenize("x = 0x1F")[2].number, 31);
}

// An unclosed string or date, an unknown character and a date without "^" each raise error 10.
TEST(LexerTest, MalformedLinesAreSyntaxErrors) {
  for (const char* line : {"x = \"open", "x = [open", "d = {^2026-01-01", "x = 1 ` 2", "{2026}"}) {
    try {
      Tokenize(line);
      ADD_FAILURE() << line;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.number(), kErrSyntax) << line;
    }
  }
}

TEST(SourceLinesTest, CommentsContinuationsAndLineNumbers) {
  std::string text =
      "\xEF\xBB\xBF* a comment\r\n"
      "\tSET AUTO OFF\t\t\t&&Don't flush data immediately\r\n"
      "NOTE another\n"
      "\n"
      "x = \"a && b\" && real comment\n"
      "DEFINE WINDOW w FROM 2, 0 ;\n"
      "\t\tCLOSE FLOAT ;\n"
      "\t\tICON FILE x\n"
      "&& only a comment\n"
      "?  x\n";
  std::vector<SourceLine> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[0].code, "SET AUTO OFF");
  EXPECT_EQ(lines[1].number, 5);
  EXPECT_EQ(lines[1].code, "x = \"a && b\"");
  EXPECT_EQ(lines[2].number, 6);
  EXPECT_EQ(lines[2].code, "DEFINE WINDOW w FROM 2, 0 CLOSE FLOAT ICON FILE x");
  EXPECT_EQ(lines[3].number, 10);
  EXPECT_EQ(lines[3].code, "?  x");
}

}  // namespace
}  // namespace vexa::vfphost
