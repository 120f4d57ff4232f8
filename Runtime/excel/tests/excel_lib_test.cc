/*
 * Checks ExcelLib through calls by method name on an instance made by a type library of the test's
 * own. A 134-row table of letters and codes, in InitUnicode's order, is the reference: each letter
 * must encode to its code, each distinct code must decode to the first letter that has it, and the
 * C library's TCVN 5712 converter must agree. Further tests cover whole strings, the text form of
 * values that are not strings, and the errors for values that have none.
 */
#include "runtime/excel/excel_lib.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <set>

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

// The conversion table as the letters and their TCVN3 codes are listed, position by position.
struct Row {
  // A UTF-16 code unit, as InitUnicode returns it.
  char16_t letter;
  // The one-byte code, carried in a UTF-16 string as the code unit of the same value.
  uint8_t code;
};
// clang-format off
constexpr Row kTable[134] = {
    {0x00E1, 0xB8}, {0x00E0, 0xB5}, {0x1EA3, 0xB6}, {0x00E3, 0xB7}, {0x1EA1, 0xB9}, {0x0103, 0xA8},
    {0x1EAF, 0xBE}, {0x1EB1, 0xBB}, {0x1EB3, 0xBC}, {0x1EB5, 0xBD}, {0x1EB7, 0xC6}, {0x00E2, 0xA9},
    {0x1EA5, 0xCA}, {0x1EA7, 0xC7}, {0x1EA9, 0xC8}, {0x1EAB, 0xC9}, {0x1EAD, 0xCB}, {0x00E9, 0xD0},
    {0x00E8, 0xCC}, {0x1EBB, 0xCE}, {0x1EBD, 0xCF}, {0x1EB9, 0xD1}, {0x00EA, 0xAA}, {0x1EBF, 0xD5},
    {0x1EC1, 0xD2}, {0x1EC3, 0xD3}, {0x1EC5, 0xD4}, {0x1EC7, 0xD6}, {0x00ED, 0xDD}, {0x00EC, 0xD7},
    {0x1EC9, 0xD8}, {0x0129, 0xDC}, {0x1ECB, 0xDE}, {0x00F3, 0xE3}, {0x00F2, 0xDF}, {0x1ECF, 0xE1},
    {0x00F5, 0xE2}, {0x1ECD, 0xE4}, {0x00F4, 0xAB}, {0x1ED1, 0xE8}, {0x1ED3, 0xE5}, {0x1ED5, 0xE6},
    {0x1ED7, 0xE7}, {0x1ED9, 0xE9}, {0x01A1, 0xAC}, {0x1EDB, 0xED}, {0x1EDD, 0xEA}, {0x1EDF, 0xEB},
    {0x1EE1, 0xEC}, {0x1EE3, 0xEE}, {0x00FA, 0xF3}, {0x00F9, 0xEF}, {0x1EE7, 0xF1}, {0x0169, 0xF2},
    {0x1EE5, 0xF4}, {0x01B0, 0xAD}, {0x1EE9, 0xF8}, {0x1EEB, 0xF5}, {0x1EED, 0xF6}, {0x1EEF, 0xF7},
    {0x1EF1, 0xF9}, {0x00FD, 0xFD}, {0x1EF3, 0xFA}, {0x1EF7, 0xFB}, {0x1EF9, 0xFC}, {0x1EF5, 0xFE},
    {0x0111, 0xAE}, {0x00C1, 0xB8}, {0x00C0, 0xB5}, {0x1EA2, 0xB6}, {0x00C3, 0xB7}, {0x1EA0, 0xB9},
    {0x0102, 0xA1}, {0x1EAE, 0xA1}, {0x1EB0, 0xA1}, {0x1EB2, 0xA1}, {0x1EB4, 0xA1}, {0x1EB6, 0xA1},
    {0x00C2, 0xA2}, {0x1EA4, 0xA2}, {0x1EA6, 0xA2}, {0x1EA8, 0xA2}, {0x1EAA, 0xA2}, {0x1EAC, 0xA2},
    {0x00C9, 0xD0}, {0x00C8, 0xCC}, {0x1EBA, 0xCE}, {0x1EBC, 0xCF}, {0x1EB8, 0xD1}, {0x00CA, 0xA3},
    {0x1EBE, 0xA3}, {0x1EC0, 0xA3}, {0x1EC2, 0xA3}, {0x1EC4, 0xA3}, {0x1EC6, 0xA3}, {0x00CD, 0xDD},
    {0x00CC, 0xD7}, {0x1EC8, 0xD8}, {0x0128, 0xDC}, {0x1ECA, 0xDE}, {0x00D3, 0xE3}, {0x00D2, 0xDF},
    {0x1ECE, 0xE1}, {0x00D5, 0xE2}, {0x1ECC, 0xE4}, {0x00D4, 0xA4}, {0x1ED0, 0xA4}, {0x1ED2, 0xA4},
    {0x1ED4, 0xA4}, {0x1ED6, 0xA4}, {0x1ED8, 0xA4}, {0x01A0, 0xA5}, {0x1EDA, 0xA5}, {0x1EDC, 0xA5},
    {0x1EDE, 0xA5}, {0x1EE0, 0xA5}, {0x1EE2, 0xA5}, {0x00DA, 0xF3}, {0x00D9, 0xEF}, {0x1EE6, 0xF1},
    {0x0168, 0xF2}, {0x1EE4, 0xF4}, {0x01AF, 0xA6}, {0x1EE8, 0xA6}, {0x1EEA, 0xA6}, {0x1EEC, 0xA6},
    {0x1EEE, 0xA6}, {0x1EF0, 0xA6}, {0x00DD, 0xFD}, {0x1EF2, 0xFA}, {0x1EF6, 0xFB}, {0x1EF8, 0xFC},
    {0x1EF4, 0xFE}, {0x0110, 0xA7},
};
// clang-format on

// A library of its own that hands out ExcelLib objects, as the runtime library does.
class ExcelLibTest : public ::testing::Test {
 protected:
  // Registers ExcelLib's description with a factory that builds ExcelLib on the registered class
  // info, then creates through its clsid the instance the tests call.
  ExcelLibTest() : library_("ExcelLibTest", 1, 0) {
    const automation::ClassInfo& info = library_.AddClass(ExcelLib::Describe(), [this] {
      return Ref<automation::Dispatch>(
          automation::MakeRef<ExcelLib>(*library_.FindClass("ExcelLib")));
    });
    // The instance is held as a Variant, so calls go by name, as a script's would.
    lib_ = Variant(library_.FactoryOf(info.clsid)->CreateInstance());
  }

  // Every conversion must come back as a string.
  std::u16string Convert(std::u16string_view method, Variant value) {
    Variant result = automation::Call(lib_, method, {std::move(value)});
    EXPECT_EQ(result.type(), automation::VarType::kBstr);
    return result.AsString();
  }
  // Returns 0 when the call raises nothing.
  int ErrorNumberOf(std::u16string_view method, Variant value) {
    try {
      automation::Call(lib_, method, {std::move(value)});
    } catch (const AutomationError& error) {
      return error.Number();
    }
    return 0;
  }

  // Declared first, so it is built before the library and destroyed after it.
  testing::ScopedPlatformHome home_;
  automation::TypeLibrary library_;
  Variant lib_;
};

TEST_F(ExcelLibTest, InitUnicodeGivesTheLettersOfTheTable) {
  std::u16string letters = automation::Call(lib_, u"InitUnicode").AsString();
  ASSERT_EQ(letters.size(), 134u);
  EXPECT_EQ(letters.front(), u'\u00E1');
  EXPECT_EQ(letters.back(), u'\u0110');
  // Positions are reported counting from 1.
  for (size_t k = 0; k < 134; ++k) EXPECT_EQ(letters[k], kTable[k].letter) << k + 1;
  // Method names are found whatever their case.
  EXPECT_EQ(automation::Call(lib_, u"initunicode").AsString(), letters);
}

TEST_F(ExcelLibTest, EveryLetterAndEveryCodeConvertsAsTheTableSays) {
  std::set<uint8_t> codes;
  for (const Row& row : kTable) {
    EXPECT_EQ(Convert(u"Unicode2ABC", std::u16string(1, row.letter)), std::u16string(1, row.code))
        << std::hex << int{row.letter};
    codes.insert(row.code);
  }
  // Several letters share a code, so the 134 rows give only 74 codes, and decoding can return just
  // one letter for each.
  ASSERT_EQ(codes.size(), 74u);
  for (uint8_t code : codes) {
    // The letter at the code's first position.
    const Row* first = std::find_if(std::begin(kTable), std::end(kTable),
                                    [code](const Row& row) { return row.code == code; });
    // Each code decodes to the letter of its first row.
    EXPECT_EQ(Convert(u"ABC2Unicode", std::u16string(1, code)), std::u16string(1, first->letter))
        << std::hex << int{code};
  }
  // Everything else up to U+00FF passes unchanged.
  for (char16_t c = 0; c <= 0xFF; ++c) {
    if (codes.count(static_cast<uint8_t>(c)) == 0) {
      EXPECT_EQ(Convert(u"ABC2Unicode", std::u16string(1, c)), std::u16string(1, c)) << int{c};
    }
  }
}

// The C library's TCVN 5712 converter agrees on every code of the table and on the lower-case
// letters (its upper-case letters lie at codes the table does not use).
TEST_F(ExcelLibTest, AgreesWithTheCLibrarysTcvnConverter) {
  // iconv_open takes the target encoding first and returns (iconv_t)-1 when an encoding is
  // unknown.
  iconv_t decode = iconv_open("UTF-16LE", "TCVN5712-1");
  iconv_t encode = iconv_open("TCVN5712-1", "UTF-16LE");
  ASSERT_NE(decode, reinterpret_cast<iconv_t>(-1));
  ASSERT_NE(encode, reinterpret_cast<iconv_t>(-1));
  // Resets the converter's state, converts the input, then flushes any pending output. Sixteen
  // bytes is ample for one character.
  auto run = [](iconv_t cd, std::string in) {
    char out[16];
    char* in_ptr = in.data();
    char* out_ptr = out;
    size_t in_left = in.size(), out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<size_t>(-1));
    iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    return std::string(out, out_ptr);
  };
  for (const Row& row : kTable) {
    std::string byte(1, static_cast<char>(row.code));
    std::string utf16 = run(decode, byte);
    // One byte must decode to exactly one UTF-16 code unit.
    ASSERT_EQ(utf16.size(), 2u);
    // UTF-16LE puts the low byte first, so the two bytes are joined back into one code unit in
    // that order.
    char16_t decoded =
        static_cast<char16_t>(static_cast<uint8_t>(utf16[0]) | static_cast<uint8_t>(utf16[1]) << 8);
    EXPECT_EQ(Convert(u"ABC2Unicode", std::u16string(1, row.code)), std::u16string(1, decoded));
  }
  // Encoding is compared only for the first 67 rows, the lower-case letters.
  for (size_t k = 0; k < 67; ++k) {
    char16_t letter = kTable[k].letter;
    std::string utf16{static_cast<char>(letter & 0xFF), static_cast<char>(letter >> 8)};
    std::string code = run(encode, utf16);
    ASSERT_EQ(code.size(), 1u);
    EXPECT_EQ(Convert(u"Unicode2ABC", std::u16string(1, letter)),
              std::u16string(1, static_cast<uint8_t>(code[0])));
  }
  iconv_close(decode);
  iconv_close(encode);
}

// Each pair must convert both ways, and converting back must restore the original.
TEST_F(ExcelLibTest, ConvertsTextBothWays) {
  struct Case {
    std::u16string unicode, abc;
  };
  // The cases cover all three kinds of line break, which pass through untouched, and the empty
  // string.
  const Case there_and_back[] = {
      {u"Vi\u1EC7t Nam", u"Vi\u00D6t Nam"},
      {u"\u1ED9", u"\u00E9"},
      {u"d\u00F2ng 1\r\nd\u00F2ng\r2\n", u"d\u00DFng 1\r\nd\u00DFng\r2\n"},
      {u"plain ASCII, 0-9 ~", u"plain ASCII, 0-9 ~"},
      {u"", u""},
  };
  for (const Case& c : there_and_back) {
    EXPECT_EQ(Convert(u"Unicode2ABC", c.unicode), c.abc);
    EXPECT_EQ(Convert(u"ABC2Unicode", c.abc), c.unicode);
  }
  // Case of toned plain vowels and tone of upper-case modified vowels are lost.
  EXPECT_EQ(Convert(u"Unicode2ABC", u"\u00C1"), u"\u00B8");
  EXPECT_EQ(Convert(u"ABC2Unicode", u"\u00B8"), u"\u00E1");
  EXPECT_EQ(Convert(u"Unicode2ABC", u"\u1EAE"), u"\u00A1");
  EXPECT_EQ(Convert(u"ABC2Unicode", u"\u00A1"), u"\u0102");
  // U+00E9 is both a table letter and a code. Encoding treats it as the letter, while decoding, as
  // above, turns it into U+1ED9, so the two methods are not inverses for such characters.
  EXPECT_EQ(Convert(u"Unicode2ABC", u"\u00E9"), u"\u00D0");
  // Decomposed text is not converted.
  EXPECT_EQ(Convert(u"Unicode2ABC", u"a\u0301"), u"a\u0301");
  EXPECT_EQ(Convert(u"unicode2abc", u"\u00E1"), u"\u00B8");  // any case
}

TEST_F(ExcelLibTest, ConvertsTheTextFormOfOtherValues) {
  struct Case {
    Variant value;
    std::u16string text;
  };
  // Each value converts through its text form, whatever its type. The currency holds
  // ten-thousandths, so 125000 reads as 12.5, and an empty value gives empty text.
  const Case cases[] = {
      {Variant(int16_t{12}), u"12"},
      {Variant(int32_t{-7}), u"-7"},
      {Variant(12.0), u"12"},
      {Variant(1.5), u"1.5"},
      {Variant(automation::Currency{125000}), u"12.5"},
      {Variant(true), u"True"},
      {Variant(automation::Date{45413}), u"01/05/2024"},
      {Variant(), u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert(u"ABC2Unicode", c.value), c.text);
    EXPECT_EQ(Convert(u"Unicode2ABC", c.value), c.text);
  }
  // An object gives its default value: a worksheet cell its value.
  Ref<worksheet::Worksheet> sheet =
      worksheet::Worksheet::Create(worksheet::ParseSheetFixture("A1 \"Vi\\u00D6t\"\n"));
  // Cells then _Default(1, 1) is cell A1, whose value is the text that gets converted.
  Variant cell = automation::Get(automation::Get(Variant(sheet), u"Cells"), u"_Default", {1, 1});
  EXPECT_EQ(Convert(u"ABC2Unicode", cell), u"Vi\u1EC7t");
}

TEST_F(ExcelLibTest, ValuesWithoutATextFormFail) {
  // Both methods fail alike, since each first turns its argument into text.
  for (const char16_t* method : {u"ABC2Unicode", u"Unicode2ABC"}) {
    EXPECT_EQ(ErrorNumberOf(method, Variant::Null()), automation::kErrInvalidUseOfNull);
    EXPECT_EQ(ErrorNumberOf(method, Variant::Array({Variant(u"a")})), automation::kErrTypeMismatch);
    EXPECT_EQ(ErrorNumberOf(method, Variant::Error(worksheet::kErrNA)), automation::kErrTypeMismatch);
    // An object without a default member: its conversion's own error.
    EXPECT_EQ(ErrorNumberOf(method, lib_), automation::kErrNoSuchMember);
    EXPECT_EQ(ErrorNumberOf(method, Variant(Ref<automation::Dispatch>())),
              automation::kErrObjectNotSet);
  }
}

}  // namespace
}  // namespace vexa::runtime
