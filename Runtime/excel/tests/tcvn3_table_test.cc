#include "runtime/excel/tcvn3_table.h"

#include <gtest/gtest.h>

#include <set>

namespace vexa::runtime {
namespace {

TEST(Tcvn3Table, HasTheLayoutOfItsTwoLists) {
  std::u16string unicode = UnicodeChars();
  std::u16string abc = AbcChars();
  ASSERT_EQ(unicode.size(), kTcvn3TableSize);
  ASSERT_EQ(abc.size(), kTcvn3TableSize);
  EXPECT_EQ(unicode.front(), u'\u00E1');
  EXPECT_EQ(unicode.back(), u'\u0110');
  EXPECT_EQ(std::set<char16_t>(unicode.begin(), unicode.end()).size(), 134u);
  EXPECT_EQ(std::set<char16_t>(abc.begin(), abc.end()).size(), 74u);
  for (char16_t code : abc) {
    EXPECT_GE(code, 0xA1);
    EXPECT_LE(code, 0xFE);
  }
}

TEST(Tcvn3Table, ConvertsBothWaysByFirstOccurrence) {
  struct Case {
    std::u16string unicode;
    std::u16string abc;
  };
  const Case there_and_back[] = {
      {u"Vi\u1EC7t Nam", u"Vi\u00D6t Nam"},
      {u"\u0102\u00C2\u00CA\u00D4\u01A0\u01AF\u0110",
       u"\u00A1\u00A2\u00A3\u00A4\u00A5\u00A6\u00A7"},
      {u"\u0103\u00E2\u00EA\u00F4\u01A1\u01B0\u0111",
       u"\u00A8\u00A9\u00AA\u00AB\u00AC\u00AD\u00AE"},
      {u"\u1ED9", u"\u00E9"},  // é in Latin-1 is TCVN3's ộ
      {u"Line 1\r\nLine\r2\n", u"Line 1\r\nLine\r2\n"},
      {u"plain ASCII 0-9 ~", u"plain ASCII 0-9 ~"},
      {u"", u""},
  };
  for (const Case& c : there_and_back) {
    EXPECT_EQ(Unicode2Abc(c.unicode), c.abc);
    EXPECT_EQ(Abc2Unicode(c.abc), c.unicode);
  }
  // What does not survive the trip: the case of toned plain vowels, the tone of upper-case
  // modified vowels.
  EXPECT_EQ(Unicode2Abc(u"\u00C1"), u"\u00B8");
  EXPECT_EQ(Abc2Unicode(u"\u00B8"), u"\u00E1");
  EXPECT_EQ(Unicode2Abc(u"\u1EAE\u1EB0\u1EB2\u1EB4\u1EB6"), u"\u00A1\u00A1\u00A1\u00A1\u00A1");
  EXPECT_EQ(Abc2Unicode(u"\u00A1"), u"\u0102");
  EXPECT_EQ(Unicode2Abc(u"\u00E9"), u"\u00D0");
}

TEST(Tcvn3Table, LeavesEverythingOutsideItsListsAlone) {
  // Decomposed text, TCVN3 codes the table does not hold, C1 controls, text above U+00FF.
  EXPECT_EQ(Unicode2Abc(u"a\u0301"), u"a\u0301");
  std::u16string unused =
      u"\u00A0\u00AF\u00B0\u00B4\u00BA\u00BF\u00C0\u00C5\u00CD\u00D9\u00DB"
      u"\u00E0\u00F0\u00FF\u0080\u009F\u20AC";
  EXPECT_EQ(Abc2Unicode(unused), unused);
  EXPECT_EQ(Unicode2Abc(u"\u00A1\u00FE\u00B8"), u"\u00A1\u00FE\u00B8");
}

}  // namespace
}  // namespace vexa::runtime
