#include <gtest/gtest.h>

#include <string>

#include "runtime/excel/excel_lib.h"
#include "automation/call.h"
#include "automation/error.h"
#include "automation/type_library.h"
#include "sheet_fixture.h"
#include "worksheet/worksheet.h"
#include "platform/testing/temp_folder.h"

namespace vexa::runtime {
namespace {

using automation::AutomationError;
using automation::Ref;
using automation::Variant;

// ExcelLib's worksheet methods, called by name through a library of the test's own, on the
// worksheet stand-in loaded from a fixture.
class SheetConversionTest : public ::testing::Test {
 protected:
  SheetConversionTest() : library_("SheetConversionTest", 1, 0) {
    const automation::ClassInfo& info = library_.AddClass(ExcelLib::Describe(), [this] {
      return Ref<automation::Dispatch>(
          automation::MakeRef<ExcelLib>(*library_.FindClass("ExcelLib")));
    });
    lib_ = Variant(library_.FactoryOf(info.clsid)->CreateInstance());
  }

  void Load(const std::string& fixture) {
    sheet_ = worksheet::Worksheet::Create(worksheet::ParseSheetFixture(fixture));
  }
  std::string Dump() const { return worksheet::FormatSheetFixture(sheet_->cells()); }

  // Calls `method` with the sheet by reference; the error number it raises, or 0.
  int Run(std::u16string_view method) {
    Variant sheet(sheet_);
    std::vector<Variant> args{Variant::ByRef(sheet)};
    try {
      automation::Invoke(lib_, method, automation::kMethod, args);
    } catch (const AutomationError& error) {
      return error.Number();
    }
    EXPECT_EQ(sheet.AsObject().get(), sheet_.get());  // the caller's reference is kept
    return 0;
  }
  // The address of LastCell's result, or "none".
  std::string LastCell(Variant sheet) {
    Variant cell = automation::Call(lib_, u"LastCell", {std::move(sheet)});
    if (!cell.AsObject()) return "none";
    return worksheet::AddressText(
        {automation::Get(cell, u"Row").AsI4(), automation::Get(cell, u"Column").AsI4()});
  }

  testing::ScopedPlatformHome home_;
  automation::TypeLibrary library_;
  Variant lib_;
  Ref<worksheet::Worksheet> sheet_;
};

TEST_F(SheetConversionTest, ConvertsTheRectangleFromTheFirstCellToTheLastUsedRowAndColumn) {
  Load("C5 \"Vi\\u00D6t Nam\"\n");
  EXPECT_EQ(LastCell(Variant(sheet_)), "C5");
  EXPECT_EQ(Run(u"ABC2UnicodeSheet"), 0);
  EXPECT_EQ(Dump(), "C5 \"Vi\\u1EC7t Nam\"\n");  // the empty cells stay empty

  // The row from the last row with content, the column from the last column with content.
  Load("A10 \"\\u00B8\"\nE2 \"\\u00A1\"\n");
  EXPECT_EQ(LastCell(Variant(sheet_)), "E10");
  EXPECT_EQ(Run(u"abc2unicodesheet"), 0);
  EXPECT_EQ(Dump(), "E2 \"\\u0102\"\nA10 \"\\u00E1\"\n");
  EXPECT_EQ(Run(u"Unicode2ABCSheet"), 0);
  EXPECT_EQ(Dump(), "E2 \"\\u00A1\"\nA10 \"\\u00B8\"\n");
}

TEST_F(SheetConversionTest, LeavesEverythingButTextConstantsAsItWas) {
  const std::string kept =
      "B1 12\n"
      "C1 2024-02-01\n"
      "D1 2024-05-01 10:30:00\n"
      "E1 TRUE\n"
      "F1 #N/A\n"
      "B2 =1+1 -> 2\n"
      "C2 =\"\\u00B8\" -> \"\\u00B8\"\n"
      "D2 =1/0 -> #DIV/0!\n"
      "E2 \"01/02/2024\"\n"
      "F2 \"12\"\n";
  Load("A1 \"\\u00B8\"\n" + kept + "A3 \"\\u00B8\"\n");
  EXPECT_EQ(Run(u"ABC2UnicodeSheet"), 0);
  // The cells after the error value are converted too.
  EXPECT_EQ(Dump(), "A1 \"\\u00E1\"\n" + kept + "A3 \"\\u00E1\"\n");
}

TEST_F(SheetConversionTest, ConvertedTextStaysText) {
  // Written back as typed input, the first would become a formula and the second would lose
  // its apostrophe.
  Load("A1 \"=\\u00B8\"\nC1 \"'\\u00B8\"\n");
  EXPECT_EQ(Run(u"ABC2UnicodeSheet"), 0);
  EXPECT_EQ(Dump(), "A1 \"=\\u00E1\"\nC1 \"'\\u00E1\"\n");
  Load("A1 \"=\\u00E1\"\n");
  EXPECT_EQ(Run(u"Unicode2ABCSheet"), 0);
  EXPECT_EQ(Dump(), "A1 \"=\\u00B8\"\n");
}

TEST_F(SheetConversionTest, AnEmptySheetFailsWithObjectNotSetAndIsNotTouched) {
  Load("");
  EXPECT_EQ(LastCell(Variant(sheet_)), "none");
  EXPECT_EQ(Run(u"ABC2UnicodeSheet"), automation::kErrObjectNotSet);
  EXPECT_EQ(Run(u"Unicode2ABCSheet"), automation::kErrObjectNotSet);
  EXPECT_EQ(Dump(), "");
  // No sheet at all: LastCell gives no object, the sheet methods fail the same way.
  EXPECT_EQ(LastCell(Variant(Ref<automation::Dispatch>())), "none");
  EXPECT_EQ(automation::Call(lib_, u"LastCell", {Variant()}).AsObject(), nullptr);
  sheet_ = nullptr;
  EXPECT_EQ(Run(u"ABC2UnicodeSheet"), automation::kErrObjectNotSet);
}

TEST_F(SheetConversionTest, ConvertsRowsBeyondSixteenBits) {
  constexpr int kRows = 40000;
  std::string fixture, expected;
  for (int row = 1; row <= kRows; ++row) {
    fixture += "A" + std::to_string(row) + " \"Vi\\u00D6t " + std::to_string(row) + "\"\n";
    expected += "A" + std::to_string(row) + " \"Vi\\u1EC7t " + std::to_string(row) + "\"\n";
  }
  fixture += "B" + std::to_string(kRows) + " 1\n";
  expected += "B" + std::to_string(kRows) + " 1\n";
  Load(fixture);
  EXPECT_EQ(LastCell(Variant(sheet_)), "B40000");
  EXPECT_EQ(Run(u"ABC2UnicodeSheet"), 0);
  EXPECT_EQ(Dump(), expected);
}

TEST_F(SheetConversionTest, LastCellUsesTheSheetsCurrentSearchSettings) {
  // A formula showing nothing is found while the search looks at formulas, not once a search
  // has been told to look at values: the spreadsheet keeps that setting.
  Load("A1 \"x\"\nC3 =\"\" -> \"\"\n");
  EXPECT_EQ(LastCell(Variant(sheet_)), "C3");
  Variant cells = automation::Get(Variant(sheet_), u"Cells");
  Variant missing = Variant::Missing();
  automation::Call(cells, u"Find", {u"*", missing, Variant(int32_t{-4163})});
  EXPECT_EQ(LastCell(Variant(sheet_)), "A1");
}

}  // namespace
}  // namespace vexa::runtime
