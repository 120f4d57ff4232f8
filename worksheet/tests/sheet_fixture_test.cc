/*
 * Tests check three things: that ParseSheetFixture reads every kind of content, that
 * FormatSheetFixture reproduces text already in its own form, and that bad input throws
 * std::invalid_argument naming the faulty line.
 */
#include "sheet_fixture.h"

#include <gtest/gtest.h>

namespace vexa::worksheet {
namespace {

using automation::VarType;

TEST(SheetFixture, ReadsEveryKindOfCell) {
  CellGrid grid = ParseSheetFixture(
      "# a comment\n"
      "\n"
      "A1 \"Vi\\u00D6t \\\"Nam\\\"\\r\\n\\\\\"\n"
      "B1   -12.5e1\n"
      "C1 2024-05-01\n"
      "C2 2024-05-01 10:30:00\n"
      "D1 TRUE\n"
      "E1 #N/A\n"
      "F1 =A1&\" -> \" -> \"x -> y\"\n"
      "G1 \"Việt\"\r\n");
  // The comment line and the blank line add no cells, so the eight addresses give eight cells.
  ASSERT_EQ(grid.cells().size(), 8u);
  // Find takes {row, column}, so {1, 2} is B1 and {2, 3} is C2.
  EXPECT_EQ(grid.Find({1, 1})->value.AsString(), u"Vi\u00D6t \"Nam\"\r\n\\");
  EXPECT_EQ(grid.Find({1, 2})->value.AsR8(), -125.0);
  EXPECT_EQ(grid.Find({1, 3})->value.AsDate().days, 45413.0);
  // 10:30:00 is 10.5 of 24 hours, which is 0.4375 of a day added to the date's whole days.
  EXPECT_DOUBLE_EQ(grid.Find({2, 3})->value.AsDate().days, 45413.4375);
  EXPECT_TRUE(grid.Find({1, 4})->value.AsBool());
  EXPECT_EQ(grid.Find({1, 5})->value.AsError(), kErrNA);
  const Cell* formula = grid.Find({1, 6});
  EXPECT_EQ(formula->formula, u"=A1&\" -> \"");  // the arrow before a readable value separates it
  EXPECT_EQ(formula->value.AsString(), u"x -> y");
  // The raw UTF-8 line ends in "\r\n", and the trailing '\r' is not part of the content.
  EXPECT_EQ(grid.Find({1, 7})->value.AsString(), u"Vi\u1EC7t");
}

TEST(SheetFixture, WritesWhatItReads) {
  const std::string text =
      "A1 \"Vi\\u00D6t\\tNam\\r\\n\\\"\\\\\"\n"
      "B1 0.1\n"
      "C1 -3e+300\n"
      "A2 2024-05-01\n"
      "B2 2024-05-01 10:30:00\n"
      "C2 FALSE\n"
      "D2 #DIV/0!\n"
      "A3 =1+1 -> 2\n"
      "XFD1048576 \"last\"\n";
  // The round trip holds only because the text is already written in row order, with single blanks
  // and escaped text.
  EXPECT_EQ(FormatSheetFixture(ParseSheetFixture(text)), text);
}

TEST(SheetFixture, NamesTheLineAtFault) {
  const char* bad[] = {
      "A1",       "A0 1",    "A1 \"open",     "A1 \"x\\q\"", "A1 \"\\u12\"", "A1 12x",
      "A1 #OOPS", "A1 =1+1", "A1 2024-13-01", "A1 maybe",    "A1 \"a\"b\"",
  };
  for (const char* line : bad) {
    try {
      ParseSheetFixture(std::string("# first\n") + line + "\n");
      ADD_FAILURE() << line;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("line 2:"), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(ParseSheetFixture("A1 1\nA1 2\n"), std::invalid_argument);
}

}  // namespace
}  // namespace vexa::worksheet
