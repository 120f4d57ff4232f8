/*
 * Checks the generated code page tables against glibc's iconv, that every byte survives the trip
 * to UTF-16 and back, chosen byte and character pairs, case mapping, the 1258 decompositions and
 * the refusal of unknown code pages. One test writes settings files through ScopedPlatformHome to
 * show that the active code page follows the file and that a malformed file raises an error naming
 * it. The UTF tests trace malformed UTF-8 and lone surrogates into U+FFFD and check the UTF-16LE
 * byte form.
 */
#include "platform/codepage/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "platform/codepage/utf.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

// Every table-wide test loops over this list, so a code page added to the tables is checked only
// once it is listed here.
constexpr int kKnownCodePages[] = {437, 850, 1250, 1251, 1252, 1258};

// What glibc's iconv makes of one byte in `code_page`: its UTF-16 unit, or nullopt when the
// code page leaves the byte undefined.
std::optional<char16_t> IconvDecode(int code_page, unsigned char byte) {
  // glibc names the two DOS code pages IBM437 and IBM850 and the Windows ones CP1250 to CP1258.
  std::string name =
      code_page < 1000 ? "IBM" + std::to_string(code_page) : "CP" + std::to_string(code_page);
  iconv_t cd = iconv_open("UTF-16LE", name.c_str());
  // A code page iconv cannot open records a failure naming it.
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* in_pos = in;
  char* out_pos = out;
  // One byte in; eight bytes leave room for whatever iconv writes for it.
  size_t in_left = 1, out_left = sizeof out;
  size_t converted = iconv(cd, &in_pos, &in_left, &out_pos, &out_left);
  // The second call, with no input, flushes any output iconv still holds; a byte counts as
  // converted only if both calls succeed.
  bool ok = converted != static_cast<size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &out_pos, &out_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  // A defined byte must give exactly one UTF-16 unit, two bytes of output; anything else counts as
  // undefined.
  if (!ok || out_pos - out != 2) return std::nullopt;
  // The two output bytes are little-endian, low byte first.
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                               (static_cast<unsigned char>(out[1]) << 8));
}

TEST(CodePageTest, EveryDefinedByteReadsAsIconvReadsIt) {
  for (int code_page : kKnownCodePages) {
    CodePage page(code_page);
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
      std::optional<char16_t> expected = IconvDecode(code_page, static_cast<unsigned char>(b));
      if (!expected) ++undefined;
      // An undefined byte must read as the unit of the same value, 0x81 as U+0081.
      EXPECT_EQ(page.CharOf(static_cast<unsigned char>(b)), expected.value_or(char16_t(b)))
          << code_page << " byte " << b;
    }
    EXPECT_LE(undefined, 9) << code_page;  // 1258 leaves nine bytes undefined, the most
  }
}

// Feeds all 256 bytes in order; 256 units back and the same bytes again show that no two bytes
// share a character and no byte falls to '?'.
TEST(CodePageTest, EveryByteSurvivesTheTripThroughUtf16) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (int code_page : kKnownCodePages) {
    std::u16string text = AnsiToUtf16(all, code_page);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(Utf16ToAnsi(text, code_page), all) << code_page;
  }
}

// The cases cover an undefined byte in each of 1252 and 1258, which read as the control character
// of the same code, besides defined letters and signs.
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
    // One byte at a time through the free conversion, so each case fails on its own.
    std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(AnsiToUtf16(byte, c.code_page), std::u16string(1, c.character))
        << c.code_page << " byte " << int(c.byte);
  }
}

TEST(CodePageTest, CharactersTheCodePageCannotHoldBecomeQuestionMarks) {
  // U+0103 (a with breve) is in 1258 only; U+1EA1 (a with dot below) is in neither; U+00C3 is
  // in 1252 only.
  std::u16string text = u"x\u0103\u1EA1\u00C3";
  // Four units give four bytes: "x" passes as ASCII and each character the code page lacks becomes
  // one '?'.
  EXPECT_EQ(Utf16ToAnsi(text, 1252), "x??\xC3");
  EXPECT_EQ(Utf16ToAnsi(text, 1258), "x\xE3??");
  // A lone high surrogate has no byte anywhere and becomes a single '?'.
  EXPECT_EQ(Utf16ToAnsi(u"\xD800", 1252), "?");
}

// Each pair is checked both ways; the 1252 pair 0xFF and 0x9F puts the capital below the small
// letter, so case goes by table and not by a fixed offset.
TEST(CodePageTest, UpperAndLowerCaseOfAByte) {
  struct Case {
    int code_page;
    unsigned char lower;
    unsigned char upper;
  } pairs[] = {
      {1252, 'a', 'A'},   {1252, 0xE9, 0xC9}, {1252, 0xFF, 0x9F}, {1252, 0x9A, 0x8A},
      {1258, 0xFD, 0xDD}, {1258, 0xE3, 0xC3}, {1258, 0xF0, 0xD0}, {1250, 0xB9, 0xA5},
      {1251, 0xE0, 0xC0}, {437, 0x82, 0x90},  {850, 0x82, 0x90},
  };
  for (const Case& c : pairs) {
    CodePage page(c.code_page);
    EXPECT_EQ(page.Upper(c.lower), c.upper) << c.code_page << " byte " << int(c.lower);
    EXPECT_EQ(page.Lower(c.upper), c.lower) << c.code_page << " byte " << int(c.upper);
  }
  CodePage cp1252(1252);
  EXPECT_EQ(cp1252.Upper(0xDF), 0xDF);  // ß has no one-byte capital
  EXPECT_EQ(cp1252.Upper('1'), '1');
  EXPECT_EQ(CodePage(437).Upper(0x81), 0x9A);  // ü -> Ü
}

// ByteOf and BaseAndMarkOf do not overlap in these cases: à has a byte and no decomposition, ế has
// a decomposition and no byte.
TEST(CodePageTest, Cp1258WritesVietnameseLettersAsBaseAndToneMark) {
  CodePage cp1258(1258);
  using Bytes = std::array<unsigned char, 2>;
  EXPECT_EQ(cp1258.BaseAndMarkOf(U'ế'), (Bytes{0xEA, 0xEC}));  // ế = ê + acute
  EXPECT_EQ(cp1258.BaseAndMarkOf(U'ậ'), (Bytes{0xE2, 0xF2}));  // ậ = â + dot below
  EXPECT_EQ(cp1258.BaseAndMarkOf(U'ỳ'), (Bytes{'y', 0xCC}));   // ỳ = y + grave
  EXPECT_EQ(cp1258.BaseAndMarkOf(U'à'), std::nullopt);         // à has a byte
  EXPECT_EQ(cp1258.BaseAndMarkOf(U'Ж'), std::nullopt);
  EXPECT_EQ(CodePage(1252).BaseAndMarkOf(U'ế'), std::nullopt);
  EXPECT_EQ(cp1258.ByteOf(U'ế'), std::nullopt);
  EXPECT_EQ(cp1258.ByteOf(U'₫'), 0xFE);
}

// None of 866, 852, 65001 or 0 is in the tables: Find gives nullopt while the constructor and the
// conversions throw std::invalid_argument.
TEST(CodePageTest, UnknownCodePageIsRefused) {
  EXPECT_FALSE(IsKnownCodePage(866));
  EXPECT_FALSE(CodePage::Find(65001));
  EXPECT_THROW(CodePage(0), std::invalid_argument);
  EXPECT_THROW(AnsiToUtf16("a", 866), std::invalid_argument);
  EXPECT_THROW(Utf16ToAnsi(u"a", 852), std::invalid_argument);
}

// A fresh ScopedPlatformHome starts with no code page set, hence 1252; each rewrite is seen by the
// next call in the same process.
TEST(CodePageTest, ActiveCodePageFollowsTheSettingsFile) {
  testing::ScopedPlatformHome home;
  EXPECT_EQ(ActiveAnsiCodePage(), 1252);
  home.WriteSettings("[locale]\ncodepage = 1258\n");
  EXPECT_EQ(ActiveAnsiCodePage(), 1258);
  // Under 1258, byte 0xD0 reads as U+0110, as in the 1258 cases above.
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
  // The conversions that take no code page throw the same error.
  EXPECT_THROW(AnsiToUtf16("a"), std::runtime_error);
}

// "\xFF" cannot lead (one U+FFFD); "\xC0\xAF" is overlong, so C0 and then the lone continuation AF
// each give one; the cut "\xE1\x80" gives two.
TEST(UtfTest, ConvertsBothWaysAndReplacesMalformedSequences) {
  EXPECT_EQ(Utf8ToUtf16("Vi\xE1\xBB\x87t \xF0\x9F\x98\x80"), u"Vi\u1EC7t \U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"Vi\u1EC7t \U0001F600"), "Vi\xE1\xBB\x87t \xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b\xC0\xAF"
                        "c\xE1\x80"),
            u"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  // A lone low surrogate becomes U+FFFD, three UTF-8 bytes.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDC00')), "\xEF\xBF\xBD");
}

// Each failing case must leave pos at 0.
TEST(UtfTest, NextCodePointRefusesMalformedSequencesWithoutMoving) {
  struct Case {
    std::string text;
    std::optional<char32_t> code_point;
    size_t length;
  } cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA9", U'\u00E9', 2},
      {"\xE1\xBB\x87", U'\u1EC7', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xC3", std::nullopt, 0},              // cut
      {"\xC0\x80", std::nullopt, 0},          // overlong
      {"\xE0\x80\x80", std::nullopt, 0},      // overlong
      {"\xED\xA0\x80", std::nullopt, 0},      // surrogate
      {"\xF4\x90\x80\x80", std::nullopt, 0},  // above U+10FFFF
      {"\x80", std::nullopt, 0},              // continuation byte first
      {"\xE1\x41\x80", std::nullopt, 0},      // ASCII inside
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(NextUtf8CodePoint(c.text, &pos), c.code_point) << ::testing::PrintToString(c.text);
    EXPECT_EQ(pos, c.length);
  }
}

TEST(UtfTest, Utf16LeBytesBothWays) {
  EXPECT_EQ(Utf16LeBytes(u"A\u1EC7"), std::string("A\0\xC7\x1E", 4));
  // The odd fifth byte 0x42 is dropped, leaving two units.
  EXPECT_EQ(FromUtf16LeBytes(std::string("A\0\xC7\x1E\x42", 5)), u"A\u1EC7");  // odd byte
  EXPECT_EQ(FromUtf16LeBytes(""), u"");
}

}  // namespace
}  // namespace vexa::platform
