/*
 * Checks the ASCII helpers on char and char16_t text. Case changes and comparison ignoring case
 * touch only A-Z and a-z. Hexadecimal digits are recognised among ASCII characters alone. Trimming
 * takes off the six ASCII blanks or one chosen character.
 */
#include "platform/text/ascii.h"

#include <gtest/gtest.h>

namespace vexa::platform {
namespace {

TEST(AsciiTest, OnlyAsciiLettersChangeCase) {
  // The characters just outside the letter ranges (@ [ ` {) stay as they are.
  EXPECT_EQ(AsciiUpper("abz AZ @[`{ 09"), "ABZ AZ @[`{ 09");
  EXPECT_EQ(AsciiLower("ABZ az @[`{ 09"), "abz az @[`{ 09");
  // Bytes of a code page and UTF-8 units pass unchanged (é in 1252, then in UTF-8).
  EXPECT_EQ(AsciiUpper("\xE9\xC3\xA9"), "\xE9\xC3\xA9");
  EXPECT_EQ(AsciiUpper(u"vi\u1EC7t \u00E9"), u"VI\u1EC7T \u00E9");
  EXPECT_EQ(AsciiLower(u"VI\u1EC6T \u00C9"), u"vi\u1EC6t \u00C9");
  // This unit's low byte equals 'a', but the whole value decides, so it is left alone.
  EXPECT_EQ(AsciiUpper(char16_t(u'a' + 0x100)), char16_t(u'a' + 0x100));
}

TEST(AsciiTest, ComparesIgnoringTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(EqualsIgnoreCase("HKEY_Local_Machine", "hkey_local_machine"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(EqualsIgnoreCase("@", "`"));  // 0x40 and 0x60 differ by the case bit only
  // Bytes above 0x7F are compared as they are, never folded.
  EXPECT_FALSE(EqualsIgnoreCase("\xC9", "\xE9"));
  EXPECT_TRUE(EqualsIgnoreCase(u"Dword:", u"DWORD:"));
  EXPECT_FALSE(EqualsIgnoreCase(u"\u00C9", u"\u00E9"));
  // A char name matches UTF-16 text unit by unit, ignoring case.
  EXPECT_TRUE(EqualsIgnoreCase("GetOnlineUsers", u"getONLINEusers"));
  EXPECT_FALSE(EqualsIgnoreCase("Item", u"Ite\u036D"));  // a unit above 0xFF never matches
  EXPECT_TRUE(StartsWithIgnoreCase(u"HEX(2):41", u"hex"));
  EXPECT_FALSE(StartsWithIgnoreCase(u"he", u"hex"));
  EXPECT_TRUE(StartsWithIgnoreCase("NOTE this", "note"));
  EXPECT_TRUE(EndsWithIgnoreCase("VFP7.EXE", ".exe"));
  EXPECT_FALSE(EndsWithIgnoreCase("exe", ".exe"));
}

TEST(AsciiTest, HexDigits) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue(u'F'), 15);
  // Characters next to the digit and letter ranges, and a unit outside ASCII, give -1.
  for (char16_t c : {u'g', u'G', u'/', u':', u'@', u'`', u' ', u'\uFF10'}) {
    EXPECT_EQ(HexDigitValue(c), -1) << int(c);
  }
  // A byte above 0x7F gives -1, whether char is signed or not.
  EXPECT_EQ(HexDigitValue('\xE1'), -1);
}

TEST(AsciiTest, TrimsBlanksOrOneCharacter) {
  EXPECT_EQ(TrimBlanks(" \t\r\n\v\fkey = value \t\r"), "key = value");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(""), "");
  EXPECT_EQ(TrimBlanks(u"\t[HKLM] \r"), u"[HKLM]");
  EXPECT_EQ(TrimBlanks("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is not a blank
  // Only the chosen character is taken off, so the inner tab stays once the last space is gone.
  EXPECT_EQ(Trim(u"  10.0\t ", u' '), u"10.0\t");
  EXPECT_EQ(Trim(u"    ", u' '), u"");
}

}  // namespace
}  // namespace vexa::platform
