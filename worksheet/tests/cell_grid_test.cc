/*
 * Checks address text conversion in both directions across the column-letter boundaries up to the
 * sheet's last cell, the refusal of malformed addresses, that a CellGrid keeps only non-empty
 * cells, in row order, and the naming of error values.
 */
#include "worksheet/cell_grid.h"

#include <gtest/gtest.h>

namespace vexa::worksheet {
namespace {

TEST(CellAddress, ReadsAndWritesTheSpreadsheetsAddresses) {
  struct Case {
    const char* text;
    CellAddress address;
  };
  const Case cases[] = {
      {"A1", {1, 1}},     {"Z9", {9, 26}},
      {"AA10", {10, 27}}, {"AZ2", {2, 52}},
      {"BA3", {3, 53}},   {"ZZ1", {1, 702}},
      {"AAA1", {1, 703}}, {"XFD1048576", {kMaxRow, kMaxColumn}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddressText(c.address), c.text);
    ASSERT_TRUE(ParseAddress(c.text).has_value()) << c.text;
    EXPECT_EQ(*ParseAddress(c.text), c.address) << c.text;
  }
  EXPECT_EQ(*ParseAddress("e10"), (CellAddress{10, 5}));
  // Each of these is refused: a missing row or column, row 0, one past the last column or row,
  // letters after digits, five letters, and a sign.
  for (const char* bad :
       {"", "A", "1", "A0", "XFE1", "A1048577", "1A", "A1B", "ABCDE1", "A-1", "A99999999"}) {
    EXPECT_FALSE(ParseAddress(bad).has_value()) << bad;
  }
}

TEST(CellGrid, StoresOnlyNonEmptyCells) {
  CellGrid grid;
  grid.Set({2, 3}, Cell{automation::Variant(u"x"), u""});
  grid.Set({1, 1}, Cell{automation::Variant(), u"=A2"});  // a formula is never empty
  grid.Set({5, 5}, Cell{});
  EXPECT_EQ(grid.cells().size(), 2u);
  EXPECT_EQ(grid.cells().begin()->first, (CellAddress{1, 1}));  // row order
  // Setting an empty cell over a stored one removes it.
  grid.Set({2, 3}, Cell{});
  EXPECT_EQ(grid.Find({2, 3}), nullptr);
}

TEST(CellGrid, NamesErrorValues) {
  EXPECT_EQ(*ErrorLiteral(kErrNA), u"#N/A");
  EXPECT_EQ(*ErrorOfLiteral(u"#div/0!"), kErrDiv0);
  EXPECT_FALSE(ErrorOfLiteral(u"#N/").has_value());
  // A code with no literal yields nothing.
  EXPECT_FALSE(ErrorLiteral(0x80020004).has_value());
}

}  // namespace
}  // namespace vexa::worksheet
