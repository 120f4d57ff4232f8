/*
 * Tests MatchesPattern's wildcard rules and FindCell's walk through a rectangle, on grids built
 * from text fixtures. The FindCellTest helper searches the whole sheet from a start cell. The
 * start cell itself comes last in the walk, so Last, which searches backwards from A1, yields the
 * last non-empty cell in the chosen order. The cases trace the forward walk, its wrap round to the
 * start, the limit to an area, and which text each LookIn setting compares.
 */
#include "worksheet/cell_search.h"

#include <gtest/gtest.h>

#include "sheet_fixture.h"
#include "platform/testing/temp_folder.h"

namespace vexa::worksheet {
namespace {

TEST(MatchesPattern, KnowsTheWildcards) {
  struct Case {
    std::u16string text, pattern;
    LookAt look_at;
    bool match_case, matches;
  };
  // * matches any run and ? any one character, ~ escapes the next wildcard, kWhole needs the whole
  // text to match, and ignoring case also covers accented letters.
  const Case cases[] = {
      {u"abc", u"*", LookAt::kWhole, false, true},
      {u"abc", u"b", LookAt::kPart, false, true},
      {u"abc", u"b", LookAt::kWhole, false, false},
      {u"abc", u"a?c", LookAt::kWhole, false, true},
      {u"abc", u"a*", LookAt::kWhole, false, true},
      {u"abcbd", u"a*b?", LookAt::kWhole, false, true},
      {u"abcbde", u"a*b?", LookAt::kWhole, false, false},
      {u"a*c", u"a~*c", LookAt::kWhole, false, true},
      {u"abc", u"a~*c", LookAt::kWhole, false, false},
      {u"what?", u"t~?", LookAt::kPart, false, true},
      {u"ABC", u"abc", LookAt::kWhole, false, true},
      {u"ABC", u"abc", LookAt::kWhole, true, false},
      {u"\u00C9T\u00C9", u"\u00E9t\u00E9", LookAt::kWhole, false, true},
      {u"", u"", LookAt::kWhole, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.text, c.pattern, c.look_at, c.match_case), c.matches)
        << std::string(c.pattern.begin(), c.pattern.end());
  }
}

class FindCellTest : public ::testing::Test {
 protected:
  std::optional<CellAddress> Find(const char* fixture, SearchOptions options,
                                  CellAddress start = {1, 1}) {
    // Each call parses the fixture afresh, so cases do not share a grid.
    return FindCell(ParseSheetFixture(fixture), kSheet, start, options);
  }
  static SearchOptions Last(SearchOrder order) {
    SearchOptions options;
    options.what = u"*";
    options.order = order;
    options.direction = SearchDirection::kPrevious;
    return options;
  }

  // The whole sheet, the area that Cells covers.
  static constexpr CellRect kSheet{{1, 1}, {kMaxRow, kMaxColumn}};
  testing::ScopedPlatformHome home_;
};

TEST_F(FindCellTest, BackwardsFromTheFirstCellFindsTheLastCellInEachOrder) {
  const char* sheet = "E2 \"x\"\nA10 \"y\"\nB10 1\n";
  // By rows the last stored cell is B10, after A10. By columns it is E2, because column 5 comes
  // after columns 1 and 2.
  EXPECT_EQ(Find(sheet, Last(SearchOrder::kByRows)), (CellAddress{10, 2}));
  EXPECT_EQ(Find(sheet, Last(SearchOrder::kByColumns)), (CellAddress{2, 5}));
  // The first cell itself comes last, so a sheet holding only A1 finds it.
  EXPECT_EQ(Find("A1 \"only\"\n", Last(SearchOrder::kByRows)), (CellAddress{1, 1}));
  EXPECT_EQ(Find("", Last(SearchOrder::kByRows)), std::nullopt);
  EXPECT_EQ(Find("XFD1048576 TRUE\n", Last(SearchOrder::kByColumns)),
            (CellAddress{kMaxRow, kMaxColumn}));
}

TEST_F(FindCellTest, GoesOnFromTheStartAndWrapsRound) {
  const char* sheet = "A1 \"k\"\nC1 \"k\"\nB2 \"k\"\nA3 \"x\"\n";
  SearchOptions next;
  next.what = u"k";
  // From A1 by rows, A1 itself is skipped, so C1 comes first.
  EXPECT_EQ(Find(sheet, next), (CellAddress{1, 3}));
  EXPECT_EQ(Find(sheet, next, {1, 3}), (CellAddress{2, 2}));
  // After B2 the walk passes A3, which does not match, and comes back to A1.
  EXPECT_EQ(Find(sheet, next, {2, 2}), (CellAddress{1, 1}));  // wrapped round
  next.order = SearchOrder::kByColumns;
  // By columns from A1, the walk passes A3 and then reaches B2.
  EXPECT_EQ(Find(sheet, next), (CellAddress{2, 2}));
  SearchOptions back = next;
  back.direction = SearchDirection::kPrevious;
  // Backwards by columns from B2, the walk passes B1 and column A from the bottom, reaching A1.
  EXPECT_EQ(Find(sheet, back, {2, 2}), (CellAddress{1, 1}));
  // Only the area is searched.
  EXPECT_EQ(FindCell(ParseSheetFixture(sheet), CellRect{{2, 1}, {3, 3}}, {2, 1}, next),
            (CellAddress{2, 2}));
}

TEST_F(FindCellTest, LooksAtFormulasOrValues) {
  const char* sheet = "A1 =IF(1,\"\",0) -> \"\"\nB1 =2*3 -> 6\nC1 12.5\nD1 2024-05-01\n";
  SearchOptions options;
  options.what = u"*";
  options.direction = SearchDirection::kPrevious;
  // Backwards from B1, A1 is found because its formula text is not empty.
  EXPECT_EQ(Find(sheet, options, {1, 2}), (CellAddress{1, 1}));
  options.look_in = LookIn::kValues;  // A1 shows nothing
  // With values, A1 is skipped and the walk wraps to the row's last cell, D1.
  EXPECT_EQ(Find(sheet, options, {1, 2}), (CellAddress{1, 4}));
  options.look_in = LookIn::kComments;
  EXPECT_EQ(Find(sheet, options), std::nullopt);
  options.what = u"6";
  options.look_in = LookIn::kFormulas;
  options.look_at = LookAt::kWhole;
  // B1's formula text is =2*3, which does not match 6 as a whole.
  EXPECT_EQ(Find(sheet, options), std::nullopt);
  options.look_in = LookIn::kValues;
  EXPECT_EQ(Find(sheet, options), (CellAddress{1, 2}));
  options.what = u"12.5";
  EXPECT_EQ(Find(sheet, options), (CellAddress{1, 3}));
  options.what = u"01/05/2024";  // the user's short date form
  EXPECT_EQ(Find(sheet, options), (CellAddress{1, 4}));
}

}  // namespace
}  // namespace vexa::worksheet
