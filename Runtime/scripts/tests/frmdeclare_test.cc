/*
 * Checks the store of start-up texts. For each of the four entries it compares the length, the
 * number of CRLF line ends and chosen lines with fixed values, and it also checks that the store
 * is one shared instance with exactly four names. Line and CountLines are local helpers that split
 * text on the CR LF pair only, never on a lone CR or LF.
 */
#include "runtime/scripts/frmdeclare.h"

#include <gtest/gtest.h>

#include <string>

namespace vexa::runtime {
namespace {

// Returns line `number` of CRLF-separated text, counting from 1, without its CRLF. Each step moves
// two characters past the pair it found. Callers only ask for lines that exist in the text.
std::string Line(std::string_view text, int number) {
  size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find("\r\n", start) + 2;
  return std::string(text.substr(start, text.find("\r\n", start) - start));
}

// Counts CR LF pairs. A text whose last line ends in CRLF therefore has as many lines as pairs,
// and a final line with no CRLF is not counted.
int CountLines(std::string_view text) {
  int lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

TEST(ScriptStore, HoldsTheFourTextsWithTheirLengthsAndLines) {
  struct Case {
    const char* name;
    size_t length;
    int lines;
  };
  const Case cases[] = {{"txtEnv", 1227, 22},
                        {"txtSysPath", 360, 13},
                        {"TxtInitInfor", 306, 5},
                        {"txtChkReturn", 831, 24}};
  for (const Case& c : cases) {
    std::string_view text = ScriptStore::Instance().Entry(c.name).value();
    EXPECT_EQ(text.size(), c.length) << c.name;
    EXPECT_EQ(CountLines(text), c.lines) << c.name;
    // Every text ends in CRLF, which is why CountLines above equals the number of lines.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << c.name;
    // CR and LF come only as line ends; everything is ASCII.
    for (char ch : text) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << c.name;
    // Drops every CR LF pair, so any CR or LF still left would be a lone one, which the next check
    // forbids.
    std::string without_ends;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text.substr(i, 2) == "\r\n") {
        ++i;
        continue;
      }
      without_ends += text[i];
    }
    EXPECT_EQ(without_ends.find_first_of("\r\n"), std::string::npos) << c.name;
  }
}

TEST(ScriptStore, ChecksLinesOfEachText) {
  const ScriptStore& store = ScriptStore::Instance();
  std::string_view env = *store.Entry("txtEnv");
  EXPECT_EQ(Line(env, 1), "\tSET AUTO OFF\t\t\t&&Don't flush data immediately");
  EXPECT_EQ(Line(env, 21), "\tSET UDFPARMS TO REFERENCE &&Pass parameter by reference");
  EXPECT_EQ(Line(env, 22), "\tCLEAR MACRO\t\t\t\t&&Clear all marco");
  std::string_view paths = *store.Entry("txtSysPath");
  EXPECT_EQ(Line(paths, 1), "\tk_Cod = m_Root + \"Cod\\\"");
  EXPECT_EQ(Line(paths, 13), "\tk_Cls = m_Root + \"cls\\\"");
  std::string_view infor = *store.Entry("TxtInitInfor");
  EXPECT_EQ(Line(infor, 2), "\tDO Init_iniVar IN (k_Fxp + \"SMSysVar\") && Init IniVar");
  std::string_view last = *store.Entry("txtChkReturn");
  EXPECT_EQ(Line(last, 1),
            "\tDEFINE WINDOW m_WinBrw FROM 2, 0 TO FLOOR(m_ScrRow) - 2, FLOOR(m_ScrCoL)  COLOR "
            "SCHEME 10 ;");
  EXPECT_EQ(Line(last, 4), "");
  EXPECT_EQ(Line(last, 23), "\tENDIF\t");
  EXPECT_EQ(Line(last, 24), "\tDO Login");
}

TEST(ScriptStore, IsOnePerProcessAndKnowsOnlyItsEntries) {
  EXPECT_EQ(&ScriptStore::Instance(), &ScriptStore::Instance());
  // Names match regardless of case: the upper-case name gives the same text as the mixed-case one.
  EXPECT_EQ(ScriptStore::Instance().Entry("TXTENV"), ScriptStore::Instance().Entry("txtEnv"));
  EXPECT_FALSE(ScriptStore::Instance().Entry("txtOther").has_value());
  EXPECT_EQ(ScriptStore::Instance().EntryNames().size(), 4u);
}

}  // namespace
}  // namespace vexa::runtime
