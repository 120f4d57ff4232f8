// Reading texts into programs: block structure, procedures, and lines kept for run time.
#include "program.h"

#include <gtest/gtest.h>

#include "script_error.h"

namespace vexa::vfphost {
namespace {

using Kind = Statement::Kind;

// Procedures are taken out of the main program, which keeps four statements. IF holds its then and
// ELSE blocks, and FOR keeps start, end and STEP. DO CASE keeps two conditions and three blocks,
// OTHERWISE being the third, and the TRY's names hold the CATCH TO variable. Procedures are keyed
// by upper-case name; the last one, without ENDPROC, runs to the end of the text.
TEST(ProgramTest, BlocksAndProcedures) {
  std::unique_ptr<Program> program = ParseProgram(
      "IF x > 1\n  ? 1\nELSE\n  DO WHILE .T.\n    EXIT\n  ENDDO\nENDIF\n"
      "FOR i = 1 TO 3 STEP 2\nNEXT\n"
      "DO CASE\nCASE a\n ? 1\nCASE b\nOTHERWISE\n ? 2\nENDCASE\n"
      "TRY\n ? 1\nCATCH TO e\nFINALLY\nENDTRY\n"
      "PROCEDURE One\n LPARAMETERS a, b\n RETURN a\nENDPROC\n"
      "FUNCTION Two(x)\n RETURN x\nENDFUNC\n"
      "PROC Three\n PARAMETERS p\n",
      "test");
  ASSERT_EQ(program->main.size(), 4u);
  const Statement& if_statement = program->main[0];
  EXPECT_EQ(if_statement.kind, Kind::kIf);
  ASSERT_EQ(if_statement.blocks.size(), 2u);
  EXPECT_EQ(if_statement.blocks[1][0].kind, Kind::kWhile);
  EXPECT_EQ(program->main[1].kind, Kind::kFor);
  EXPECT_EQ(program->main[1].exprs.size(), 3u);
  EXPECT_EQ(program->main[2].kind, Kind::kCase);
  EXPECT_EQ(program->main[2].exprs.size(), 2u);
  EXPECT_EQ(program->main[2].blocks.size(), 3u);
  EXPECT_EQ(program->main[3].names, std::vector<std::string>{"e"});
  ASSERT_EQ(program->procedures.size(), 3u);
  EXPECT_EQ(program->procedures.at("ONE")->declared_params, 2);
  EXPECT_EQ(program->procedures.at("TWO")->params, std::vector<std::string>{"x"});
  EXPECT_EQ(program->procedures.at("THREE")->declared_params, 1);
}

// The error names the line that opens an unclosed block or holds a stray closer. incomplete is set
// only when the text ends inside an open block, so that more lines could finish it. Code after the
// procedures, and a statement between DO CASE and its first CASE, are refused too.
TEST(ProgramTest, BrokenStructureIsRefusedNamingTheLine) {
  struct Case {
    const char* text;
    int line;
    bool incomplete;
  } cases[] = {
      {"? 1\nIF .T.\n? 2\n", 2, true},
      {"? 1\nENDIF\n", 2, false},
      {"DO WHILE .T.\nENDIF\nENDDO\n", 2, false},
      {"FOR i = 1 TO 2\n", 1, true},
      {"PROCEDURE p\nENDPROC\n? 1\n", 3, false},
      {"ENDPROC\n", 1, false},
      {"DO CASE\n? 1\nENDCASE\n", 1, false},
  };
  for (const Case& c : cases) {
    try {
      ParseProgram(c.text, "t");
      ADD_FAILURE() << c.text;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.number(), kErrSyntax) << c.text;
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_EQ(error.incomplete(), c.incomplete) << c.text;
    }
  }
}

// Parsing does not fail on these lines. Each bad line becomes a statement carrying error_number
// and error_message, which are raised only when it runs. SET TALK and CLEAR MACRO are ignored with
// no error, while RELEASE PAD is an unknown command.
TEST(ProgramTest, LinesNotUnderstoodRaiseWhenReached) {
  std::unique_ptr<Program> program = ParseProgram(
      "SET TALK OFF\nCLEAR MACRO\nDEFINE WINDOW w FROM 1, 2\nx = (1 +\nHideToolbar()\n"
      "RELEASE PAD _MTable OF _MSYSMENU\nOther()\nIF x = \nENDIF\n",
      "t");
  ASSERT_EQ(program->main.size(), 8u);
  EXPECT_EQ(program->main[0].kind, Kind::kIgnored);
  EXPECT_EQ(program->main[0].error_number, 0);
  EXPECT_EQ(program->main[1].kind, Kind::kIgnored);
  EXPECT_EQ(program->main[2].error_number, kErrUnknownCommand);
  EXPECT_EQ(program->main[2].error_message, "Unrecognized command verb: DEFINE WINDOW w FROM 1, 2");
  EXPECT_EQ(program->main[3].error_number, kErrSyntax);
  EXPECT_EQ(program->main[4].kind, Kind::kExpression);
  EXPECT_EQ(program->main[4].error_number, 0);
  EXPECT_EQ(program->main[5].error_number, kErrUnknownCommand);
  EXPECT_EQ(program->main[6].kind, Kind::kExpression);  // a call, not OTHERWISE
  EXPECT_EQ(program->main[7].kind, Kind::kIf);
  EXPECT_EQ(program->main[7].error_number, kErrSyntax);
}

// A keyword may be cut to four letters but no fewer, and no longer than its full length, so a
// three-letter keyword such as SET must be written whole.
TEST(ProgramTest, KeywordsMayBeShortenedToFourLetters) {
  EXPECT_TRUE(MatchesKeyword("proc", "PROCEDURE"));
  EXPECT_TRUE(MatchesKeyword("ENDD", "ENDDO"));
  EXPECT_TRUE(MatchesKeyword("set", "SET"));
  EXPECT_FALSE(MatchesKeyword("PRO", "PROCEDURE"));
  EXPECT_FALSE(MatchesKeyword("PROCEDURES", "PROCEDURE"));
  EXPECT_FALSE(MatchesKeyword("SE", "SET"));
}

}  // namespace
}  // namespace vexa::vfphost
