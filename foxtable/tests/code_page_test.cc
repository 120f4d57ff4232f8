#include "foxtable/code_page.h"

#include <gtest/gtest.h>

namespace vexa::foxtable {
namespace {

TEST(CodePage, KnownCharacters) {
  struct Case {
    int code_page;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {1252, "\x80", "\xE2\x82\xAC"},  // euro sign
      {1252, "\x81", "\xC2\x81"},      // undefined: same code point
      {1252, "Caf\xE9", "Caf\xC3\xA9"}, {1258, "\xD0\xE0\xFD", "\xC4\x90\xC3\xA0\xC6\xB0"},  // Đàư
      {1258, "\xD2", "\xCC\x89"},     // combining hook above
      {1250, "\x8A", "\xC5\xA0"},     // Š
      {1251, "\xC0", "\xD0\x90"},     // А
      {437, "\xB0", "\xE2\x96\x91"},  // light shade
      {850, "\x9B", "\xC3\xB8"},      // ø
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    EXPECT_EQ(DecodeToUtf8(c.bytes, c.code_page), c.utf8);
    EXPECT_EQ(EncodeFromUtf8(c.utf8, c.code_page), c.bytes);
  }
}

TEST(CodePage, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(char(b));
  for (int cp : {437, 850, 1250, 1251, 1252, 1258}) {
    SCOPED_TRACE(cp);
    EXPECT_EQ(EncodeFromUtf8(DecodeToUtf8(all, cp), cp), all);
  }
}

TEST(CodePage, VietnameseLettersIn1258AreDecomposed) {
  // ế = ê + acute, ứ = ư + acute, ậ = â + dot below
  EXPECT_EQ(EncodeFromUtf8("\xE1\xBA\xBF\xE1\xBB\xA9\xE1\xBA\xAD", 1258),
            "\xEA\xEC\xFD\xEC\xE2\xF2");
  EXPECT_EQ(EncodeFromUtf8("\xE1\xBA\xBF", 1252), std::nullopt);
}

TEST(CodePage, RefusesWhatCannotBeRepresented) {
  EXPECT_EQ(EncodeFromUtf8("\xD0\x90", 1252), std::nullopt);       // Cyrillic A
  EXPECT_EQ(EncodeFromUtf8("\xC3", 1252), std::nullopt);           // cut sequence
  EXPECT_EQ(EncodeFromUtf8("\xC0\x80", 1252), std::nullopt);       // overlong
  EXPECT_EQ(EncodeFromUtf8("\xED\xA0\x80", kUtf8), std::nullopt);  // surrogate
  EXPECT_EQ(ConvertText("\xC0", 1251, 1252), std::nullopt);        // А has no 1252 byte
  EXPECT_EQ(ConvertText("\xE9", 1252, 1250), "\xE9");              // é in both
}

TEST(CodePage, CaseAndMarks) {
  EXPECT_EQ(UpperByte(0xE9, 1252), 0xC9);  // é -> É
  EXPECT_EQ(LowerByte(0xC9, 1252), 0xE9);
  EXPECT_EQ(UpperByte(0xDF, 1252), 0xDF);  // ß has no one-byte upper case
  EXPECT_EQ(UpperByte(0xFF, 1252), 0x9F);  // ÿ -> Ÿ
  EXPECT_EQ(UpperByte(0xFD, 1258), 0xDD);  // ư -> Ư
  EXPECT_EQ(CodePageOfMark(0x03, 1258), 1252);
  EXPECT_EQ(CodePageOfMark(0x00, 1258), 1258);
  EXPECT_EQ(CodePageOfMark(0xC9, 1252), 1251);
  EXPECT_EQ(CodePageOfMark(0x57, 1258), 1252);
  EXPECT_EQ(CodePageOfMark(0x7D, 1252), std::nullopt);
  EXPECT_EQ(MarkOfCodePage(1252), 0x03);
  EXPECT_EQ(MarkOfCodePage(1258), 0x00);
}

}  // namespace
}  // namespace vexa::foxtable
