/*
 * Drives Range through the automation layer as a script would: by member name with Get, Put and
 * Call, and by dispatch identifier with Invoke. Each test loads a Worksheet from a text fixture
 * and checks the grid by formatting it back to fixture text. The tests cover indexing and bounds,
 * the identifiers, how written values are entered, and Find's positional arguments. They also
 * check that Find's settings stay remembered on the sheet across calls within one test.
 */
#include "worksheet/range.h"

#include <gtest/gtest.h>

#include <functional>

#include "automation/call.h"
#include "automation/conversion.h"
#include "automation/error.h"
#include "worksheet/dispids.h"
#include "sheet_fixture.h"
#include "worksheet/worksheet.h"
#include "platform/testing/temp_folder.h"

namespace vexa::worksheet {
namespace {

using automation::AutomationError;
using automation::Get;
using automation::Put;
using automation::Ref;
using automation::Variant;
using automation::VarType;

class RangeTest : public ::testing::Test {
 protected:
  void Load(const char* fixture) { sheet_ = Worksheet::Create(ParseSheetFixture(fixture)); }
  std::string Dump() const { return FormatSheetFixture(sheet_->cells()); }
  Variant Cells() { return Get(Variant(sheet_), u"Cells"); }
  Variant Cell(int32_t row, int32_t column) {
    return Get(Cells(), u"_Default", {Variant(row), Variant(column)});
  }
  // Returns the number of the error the action raised, or 0 when it raised none, so an expected 0
  // asserts success.
  int ErrorNumberOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const AutomationError& error) {
      return error.Number();
    }
    return 0;
  }

  testing::ScopedPlatformHome home_;
  // Starts as an empty sheet, so a test that never calls Load still has one.
  Ref<Worksheet> sheet_ = Worksheet::Create();
};

TEST_F(RangeTest, CellsReachEveryCellByRowAndColumn) {
  Load("E10 \"x\"\nB2 =1+1 -> 2\n");
  Variant cell = Cell(10, 5);
  EXPECT_EQ(Get(cell, u"Row").AsI4(), 10);
  EXPECT_EQ(Get(cell, u"column").AsI4(), 5);
  EXPECT_EQ(Get(cell, u"Value").AsString(), u"x");
  EXPECT_EQ(automation::ToString(cell), u"x");  // the cell's default value
  EXPECT_EQ(Get(Cell(2, 2), u"Value").AsR8(), 2.0);
  EXPECT_TRUE(Get(Cell(2, 2), u"HasFormula").AsBool());
  EXPECT_EQ(Get(Cell(2, 2), u"Formula").AsString(), u"=1+1");
  EXPECT_FALSE(Get(Cell(10, 5), u"HasFormula").AsBool());
  // A cell not in the grid reads as Empty.
  EXPECT_TRUE(Get(Cell(3, 3), u"Value").IsEmpty());
  // Columns by letters, an index counted across the rows, relative to a range's first cell.
  EXPECT_EQ(Get(Get(Cells(), u"_Default", {Variant(10), Variant(u"E")}), u"Value").AsString(),
            u"x");
  // With one index on the whole sheet, kMaxColumn + 2 runs past the first row's kMaxColumn cells
  // into row 2, column 2.
  EXPECT_EQ(Get(Get(Cells(), u"_Default", {Variant(kMaxColumn + 2)}), u"Column").AsI4(), 2);
  // Relative to E10, the pair (0, -2) lands on row 9, column 2.
  EXPECT_EQ(Get(Get(cell, u"_Default", {Variant(0), Variant(-2)}), u"Column").AsI4(), 2);
  // Only B2 of the whole sheet holds a formula, so the answer is Null.
  EXPECT_TRUE(Get(Cells(), u"HasFormula").IsNull());
  // Off the sheet.
  for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {kMaxRow + 1, 1}, {1, kMaxColumn + 1}}) {
    EXPECT_EQ(ErrorNumberOf([&] { Cell(row, column); }), kErrApplicationDefined);
  }
  // Value of a range of many cells raises.
  EXPECT_EQ(ErrorNumberOf([&] { Get(Cells(), u"Value"); }), kErrApplicationDefined);
}

TEST_F(RangeTest, MembersAnswerToTheSpreadsheetsDispatchIdentifiers) {
  Load("C5 \"x\"\n");
  Variant cells = sheet_->Invoke(kDispIdCells, automation::kGet, {});
  std::vector<Variant> index{Variant(5), Variant(3)};
  Variant cell = cells.AsObject()->Invoke(kDispIdDefault, automation::kGet, index);
  EXPECT_EQ(cell.AsObject()->Invoke(kDispIdRow, automation::kGet, {}).AsI4(), 5);
  EXPECT_EQ(cell.AsObject()->Invoke(kDispIdColumn, automation::kGet, {}).AsI4(), 3);
  EXPECT_FALSE(cell.AsObject()->Invoke(kDispIdHasFormula, automation::kGet, {}).AsBool());
  std::vector<Variant> write{Variant(5), Variant(3), Variant(u"y")};
  // The put passes row, column and then the value, the order PutDefault expects.
  cells.AsObject()->Invoke(kDispIdDefault, automation::kPut, write);
  EXPECT_EQ(Dump(), "C5 \"y\"\n");
  EXPECT_EQ(cell.AsObject()->Invoke(kDispIdValue, automation::kGet, {}).AsString(), u"y");
  EXPECT_EQ(cell.AsObject()->Invoke(kDispIdFormula, automation::kGet, {}).AsString(), u"y");
  std::vector<Variant> find{Variant(u"*"),      Variant::Missing(),  Variant::Missing(),
                            Variant::Missing(), Variant(int32_t{1}), Variant(int32_t{2})};
  Variant found = cells.AsObject()->Invoke(kDispIdFind, automation::kMethod, find);
  EXPECT_EQ(Get(found, u"Row").AsI4(), 5);
  // Names are looked up without regard to case.
  EXPECT_EQ(sheet_->GetIdOfName(u"CELLS"), kDispIdCells);
}

TEST_F(RangeTest, WritingAStringEntersItAsTypedInput) {
  struct Case {
    std::u16string written;
    const char* stored;  // the fixture line of A1, "" for an empty cell
  };
  // Written text is treated as typed input. Spaces and thousands separators are dropped, and a
  // percent divides by 100. Only the first leading apostrophe is dropped, keeping the rest as
  // text. Hexadecimal input and a lone = stay text.
  const Case cases[] = {
      {u"Vi\u1EC7t", "A1 \"Vi\\u1EC7t\"\n"},
      {u"12", "A1 12\n"},
      {u" -1,234.5 ", "A1 -1234.5\n"},
      {u"12%", "A1 0.12\n"},
      {u"'12", "A1 \"12\"\n"},
      {u"''x", "A1 \"'x\"\n"},
      {u"&H10", "A1 \"&H10\"\n"},
      {u"01/02/2024", "A1 2024-02-01\n"},  // day first in the short date form
      {u"TRUE", "A1 TRUE\n"},
      {u"false", "A1 FALSE\n"},
      {u"#n/a", "A1 #N/A\n"},
      {u"=1+1", "A1 =1+1 -> \"\"\n"},  // not calculated
      {u"=", "A1 \"=\"\n"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    // Reloaded for each case, so every write replaces the same old text.
    Load("A1 \"old\"\n");
    Put(Cell(1, 1), u"Value", Variant(c.written));
    EXPECT_EQ(Dump(), c.stored);
  }
  Load("");
  // Non-string values are stored by type: a double, a date, a short integer as a number, and an
  // error value.
  Put(Cells(), u"_Default", Variant(2.5), {Variant(1), Variant(2)});
  Put(Cells(), u"_Default", Variant(automation::Date{45413}), {Variant(1), Variant(3)});
  Put(Cells(), u"_Default", Variant(int16_t{7}), {Variant(1), Variant(4)});
  Put(Cells(), u"_Default", Variant::Error(kErrRef), {Variant(1), Variant(5)});
  EXPECT_EQ(Dump(), "B1 2.5\nC1 2024-05-01\nD1 7\nE1 #REF!\n");
  // Writing Null or Empty clears the cell.
  Put(Cells(), u"_Default", Variant::Null(), {Variant(1), Variant(2)});
  Put(Cells(), u"_Default", Variant(), {Variant(1), Variant(3)});
  EXPECT_EQ(Dump(), "D1 7\nE1 #REF!\n");
  // An array cannot go into one cell.
  EXPECT_EQ(ErrorNumberOf([&] { Put(Cell(1, 1), u"Value", Variant::Array({Variant(1)})); }),
            automation::kErrTypeMismatch);
}

TEST_F(RangeTest, FindTakesExcelsPositionalArgumentsAndRemembersItsSettings) {
  Load("A1 \"k\"\nC1 =\"\" -> \"\"\nB3 \"K\"\n");
  auto find = [&](std::vector<Variant> args) { return automation::Call(Cells(), u"Find", args); };
  const Variant missing = Variant::Missing();
  const Variant by_rows(int32_t{1}), by_columns(int32_t{2}), previous(int32_t{2});
  // The last cell: by rows B3, by columns C1 (formulas are looked at).
  EXPECT_EQ(Get(find({u"*", missing, missing, missing, by_rows, previous}), u"Row").AsI4(), 3);
  EXPECT_EQ(Get(find({u"*", missing, missing, missing, by_columns, previous}), u"Column").AsI4(),
            3);
  // Looking at values is remembered: the empty value of C1 is no longer found.
  Variant values(int32_t{-4163});
  // The only effect that matters here is that LookIn, now values, is stored on the sheet.
  find({u"*", missing, values, missing, by_columns, previous});
  // C1's empty value no longer matches *, so by columns the last cell is B3, in column 2.
  EXPECT_EQ(Get(find({u"*", missing, missing, missing, by_columns, previous}), u"Column").AsI4(),
            2);
  // After, match case, whole.
  Variant after = Cell(1, 1);
  // LookIn is still values. After A1, C1's value is empty and B3's "K" matches without case,
  // giving row 3.
  EXPECT_EQ(Get(find({u"k", after}), u"Row").AsI4(), 3);
  // With match case, B3 fails and the walk wraps back to A1 itself.
  EXPECT_EQ(
      Get(find({u"k", after, missing, missing, missing, missing, Variant(true)}), u"Row").AsI4(),
      1);
  EXPECT_EQ(find({u"", after, missing, Variant(int32_t{1})}).AsObject(), nullptr);
  // Nothing found: no object.
  EXPECT_EQ(find({u"zzz"}).AsObject(), nullptr);
  // What is the one required parameter.
  EXPECT_EQ(ErrorNumberOf([&] { find({}); }), automation::kErrArgumentNotOptional);
  EXPECT_EQ(ErrorNumberOf([&] {
              // 3 is neither by rows nor by columns.
              find({u"*", missing, missing, missing, Variant(int32_t{3})});
            }),
            kErrApplicationDefined);
  // E5 lies inside the whole sheet, so After is accepted.
  EXPECT_EQ(ErrorNumberOf([&] { find({u"*", Get(Cell(5, 5), u"Cells"), missing}); }), 0);
  // This range is only A1, so B2 as After lies outside it.
  Variant narrow = Get(Cell(1, 1), u"Cells");
  EXPECT_EQ(ErrorNumberOf([&] {
              automation::Call(narrow, u"Find", {u"*", Cell(2, 2)});
            }),
            kErrApplicationDefined);
}

}  // namespace
}  // namespace vexa::worksheet
