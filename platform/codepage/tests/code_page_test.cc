#include "platform/codepage/code_page.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/codepage/utf.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

TEST(CodePageTest, EveryByteSurvivesTheTripThroughUtf16) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (int code_page : {1252, 1258}) {
    std::u16string text = AnsiToUtf16(all, code_page);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(Utf16ToAnsi(text, code_page), all) << code_page;
  }
}

TEST(CodePageTest, BytesMapToTheCodePagesCharacters) {
  struct Case {
    int code_page;
    unsigned char byte;
    char16_t character;
  } cases[] = {
      {1252, 0x80, u'\u20AC'}, {1252, 0x81, u'\u0081'}, {1252, 0x8A, u'\u0160'},
      {1252, 0x9F, u'\u0178'}, {1252, 0xB8, u'\u00B8'}, {1252, 0xE3, u'\u00E3'},
      {1258, 0x8A, u'\u008A'}, {1258, 0xC3, u'\u0102'}, {1258, 0xD0, u'\u0110'},
      {1258, 0xEC, u'\u0301'}, {1258, 0xFD, u'\u01B0'}, {1258, 0xFE, u'\u20AB'},
  };
  for (const Case& c : cases) {
    std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(AnsiToUtf16(byte, c.code_page), std::u16string(1, c.character))
        << c.code_page << " byte " << int(c.byte);
  }
}

TEST(CodePageTest, CharactersTheCodePageCannotHoldBecomeQuestionMarks) {
  // U+0103 (a with breve) is in 1258 only; U+1EA1 (a with dot below) is in neither; U+00C3 is
  // in 1252 only.
  std::u16string text = u"x\u0103\u1EA1\u00C3";
  EXPECT_EQ(Utf16ToAnsi(text, 1252), "x??\xC3");
  EXPECT_EQ(Utf16ToAnsi(text, 1258), "x\xE3??");
  EXPECT_EQ(Utf16ToAnsi(u"\xD800", 1252), "?");
}

TEST(CodePageTest, UnknownCodePageIsRefused) {
  EXPECT_FALSE(IsKnownCodePage(437));
  EXPECT_THROW(AnsiToUtf16("a", 437), std::invalid_argument);
  EXPECT_THROW(Utf16ToAnsi(u"a", 850), std::invalid_argument);
}

TEST(CodePageTest, ActiveCodePageFollowsTheSettingsFile) {
  testing::ScopedPlatformHome home;
  EXPECT_EQ(ActiveAnsiCodePage(), 1252);
  home.WriteSettings("[locale]\ncodepage = 1258\n");
  EXPECT_EQ(ActiveAnsiCodePage(), 1258);
  EXPECT_EQ(AnsiToUtf16("\xD0"), u"\u0110");
  home.WriteSettings("[locale]\ncodepage = 1252\n; a longer file\n");
  EXPECT_EQ(ActiveAnsiCodePage(), 1252);
  // A malformed file is no silent 1252: the error names the file and the line.
  home.WriteSettings("[locale]\ncodepage = 1258\nnonsense\n");
  try {
    ActiveAnsiCodePage();
    FAIL() << "a code page from a malformed file";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(home.path() + "/settings.ini"), std::string::npos)
        << error.what();
    EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
  }
  EXPECT_THROW(AnsiToUtf16("a"), std::runtime_error);
}

TEST(UtfTest, ConvertsBothWaysAndReplacesMalformedSequences) {
  EXPECT_EQ(Utf8ToUtf16("Vi\xE1\xBB\x87t \xF0\x9F\x98\x80"), u"Vi\u1EC7t \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"Vi\u1EC7t \U0001F600"), "Vi\xE1\xBB\x87t \xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b\xC0\xAF"
                        "c\xE1\x80"),
            u"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vexa::platform
