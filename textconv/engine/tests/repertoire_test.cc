/*
 * Checks the repertoire tables and the transforms that read them. UnicodeTable must have no
 * repeats and a fixed order, the symbols must match code page 1252, and StripTable must match
 * glibc's ASCII transliteration. The case, strip and tone functions must map as listed. Letters
 * enter as repertoire codes through Rep, while plain codes stay apart from them.
 */
#include "textconv/engine/repertoire.h"

#include <gtest/gtest.h>

#include <set>

#include "engine_test_util.h"

namespace vexa::textconv {
namespace {

using testing::FromUtf8;
using testing::Rep;

TEST(Repertoire, LettersComeInCasePairs) {
  std::set<uint16_t> seen;
  for (int i = 0; i < kRepertoireSize; ++i) {
    // A repeat makes insert return false, so the message names the later index of the pair.
    EXPECT_TRUE(seen.insert(UnicodeTable[i]).second) << "duplicate at " << i;
  }
  // Spot checks against the published order: Â before Ă, Đ after D, the last letter z.
  EXPECT_EQ(Rep(U'Â'), RepertoireCode(12));
  EXPECT_EQ(Rep(U'Ă'), RepertoireCode(24));
  EXPECT_EQ(Rep(U'Đ'), RepertoireCode(42));
  EXPECT_EQ(Rep(U'ệ'), RepertoireCode(67));
  EXPECT_EQ(Rep(U'ỵ'), RepertoireCode(183));
  EXPECT_EQ(Rep(U'z'), RepertoireCode(185));
  EXPECT_EQ(Rep(U'‚'), RepertoireCode(187));
  EXPECT_EQ(Rep(U'Ÿ'), RepertoireCode(212));
}

// The symbols are code page 1252's bytes 80, 82-8C, 8E, 91-9C, 9E, 9F; iconv knows that page.
TEST(Repertoire, SymbolsAreCodePage1252) {
  std::vector<std::string> bytes;
  for (int i = kFirstSymbolIndex; i < kRepertoireSize; ++i) {
    // IconvEach decodes each single byte on its own, so decoded is indexed from kFirstSymbolIndex.
    bytes.push_back(std::string(1, static_cast<char>(SymbolByte(i))));
  }
  std::vector<std::u32string> decoded = testing::IconvEach("CP1252", bytes);
  for (int i = kFirstSymbolIndex; i < kRepertoireSize; ++i) {
    EXPECT_EQ(decoded[i - kFirstSymbolIndex], std::u32string(1, UnicodeTable[i])) << i;
  }
}

// glibc's transliteration to ASCII drops every Vietnamese mark, which is what stripping does.
TEST(Repertoire, StripTableMatchesTransliteration) {
  std::vector<std::string> items;
  for (int i = 0; i < kFirstSymbolIndex; ++i) {
    char16_t c = UnicodeTable[i];
    // Low byte first gives each letter as a UTF-16LE unit. The two bytes \n\0 after it are a
    // UTF-16LE line end that keeps the letters apart through transliteration.
    items.push_back(std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
  }
  std::string joined;
  for (const std::string& item : items) joined += item + std::string("\n\0", 2);
  std::string ascii = testing::Iconv("UTF-16LE", "ASCII//TRANSLIT", joined);
  // Each letter must become one ASCII character plus its line end. Any other length would shift
  // every later position, so the per-letter comparison would be misaligned.
  ASSERT_EQ(ascii.size(), 2u * kFirstSymbolIndex) << ascii;
  for (int i = 0; i < kFirstSymbolIndex; ++i) {
    EXPECT_EQ(static_cast<char32_t>(ascii[2 * i]), UnicodeTable[StripTable[i]]) << i;
  }
  for (int i = kFirstSymbolIndex; i < kRepertoireSize; ++i) EXPECT_EQ(StripTable[i], i);
}

TEST(Repertoire, Transforms) {
  struct Case {
    const char* name;
    CharCode (*transform)(CharCode);
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"upper", ToUpperCase, "aậđyếĐŠšŒœŽžŸ", "AẬĐYẾĐŠšŒœŽžŸ"},
      {"lower", ToLowerCase, "AẬĐYẾđŠšŒœŽžŸ", "aậđyếđŠšŒœŽžŸ"},
      {"strip", StripMarks, "ậĐđƯờỹAzŠ€", "aDdUoyAzŠ€"},
  };
  for (const Case& c : cases) {
    std::u32string from = FromUtf8(c.from);
    std::u32string to = FromUtf8(c.to);
    // Characters are paired by position.
    ASSERT_EQ(from.size(), to.size());
    for (size_t k = 0; k < from.size(); ++k) {
      EXPECT_EQ(c.transform(Rep(from[k])), Rep(to[k])) << c.name << " " << k;
    }
  }
  // Plain codes pass all three transforms unchanged. So plain 'a' stays 'a' under ToUpperCase,
  // while Rep('a') becomes Rep('A').
  for (CharCode plain : {CharCode{'a'}, CharCode{0xE1}, CharCode{0xFFFF}, kSkipCode}) {
    EXPECT_EQ(ToUpperCase(plain), plain);
    EXPECT_EQ(ToLowerCase(plain), plain);
    EXPECT_EQ(StripMarks(plain), plain);
  }
}

TEST(Repertoire, ToneOfAndWithoutTone) {
  // Removing the tone from Ấ keeps the circumflex. The horn of Ơ and the stroke of đ count as no
  // tone.
  EXPECT_EQ(ToneOf(RepertoireIndex(Rep(U'Ấ'))), Tone::kAcute);
  EXPECT_EQ(WithoutTone(RepertoireIndex(Rep(U'Ấ'))), RepertoireIndex(Rep(U'Â')));
  EXPECT_EQ(ToneOf(RepertoireIndex(Rep(U'ỵ'))), Tone::kDotBelow);
  EXPECT_EQ(WithoutTone(RepertoireIndex(Rep(U'ỵ'))), RepertoireIndex(Rep(U'y')));
  EXPECT_EQ(ToneOf(RepertoireIndex(Rep(U'ờ'))), Tone::kGrave);
  EXPECT_EQ(ToneOf(RepertoireIndex(Rep(U'Ơ'))), Tone::kNone);
  EXPECT_EQ(ToneOf(RepertoireIndex(Rep(U'đ'))), Tone::kNone);
  EXPECT_EQ(ToneOf(RepertoireIndex(Rep(U'€'))), Tone::kNone);
}

}  // namespace
}  // namespace vexa::textconv
