#include "textconv/engine/mnemonic_encoding.h"

#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "textconv/engine/encoding_registry.h"
#include "textconv/engine/pattern_matcher.h"

namespace vexa::textconv {
namespace {

using testing::Convert;
using testing::ReadAll;
using testing::WriteAll;

// VIQR text read and written as UTF-8, so the cases read naturally.
std::string ViqrToUtf8(const std::string& viqr, const ConversionOptions& options = {}) {
  return Convert(kViqrId, kUtf8Id, viqr, options);
}

std::string Utf8ToViqr(const std::string& text, const ConversionOptions& options = {}) {
  return Convert(kUtf8Id, kViqrId, text, options);
}

TEST(MnemonicEncoding, Reading) {
  struct Case {
    const char* viqr;
    const char* text;
  };
  const Case cases[] = {
      {"Vie^.t Nam", "Việt Nam"},
      {"ddi dDi Ddi DDi", "đi đi Đi Đi"},  // the case of the first d decides
      {"Add", "Add"},                      // DD only at the start of a word
      {"ca'c ba.n?", "các bạn?"},          // the final ? follows a consonant
      {"ba'o?", "báo?"},                   // a mark already joined in the word
      {"bao?", "baỏ"},                     // joins the vowel right before it
      {"co'?", "có?"},                     // one tone per letter
      {"a\\'", "a'"},
      {"\\\\", "\\"},
      {"O* O+ u+ U(", "Ơ Ơ ư U("},
      {"A^' a(. o+` Tru+o+`ng", "Ấ ặ ờ Trường"},
      {"\\", "\\"},  // a backslash at the very end stays itself
      {"x\\", "x\\"},
      {"http://vi.wiki/ba'o ba'o", "http://vi.wiki/ba'o báo"},
      {"a@b.c'o\tco'", "a@b.c'o\tcó"},
  };
  for (const Case& c : cases) EXPECT_EQ(ViqrToUtf8(c.viqr), c.text) << c.viqr;
}

TEST(MnemonicEncoding, AddressesCanBeComposedToo) {
  EXPECT_EQ(ViqrToUtf8("mailto:ba'c"), "mailto:ba'c");
  ConversionOptions no_addresses;
  no_addresses.keepAddresses = false;
  EXPECT_EQ(ViqrToUtf8("mailto:ba'c", no_addresses), "mailto:bác");
}

TEST(MnemonicEncoding, Writing) {
  struct Case {
    const char* text;
    const char* viqr;
  };
  const Case cases[] = {
      {"Â?", "A^\\?"}, {"a?", "a\\?"},     {"Ai?", "Ai\\?"}, {"a.b", "a\\.b"}, {"Việt", "Vie^.t"},
      {"Đi", "DDi"},   {"a\\b", "a\\\\b"}, {"A^", "A\\^"},   {"a(", "a\\("},   {"O+", "O\\+"},
      {"ơ+", "o++"},   {"b.", "b."},       {"中", "#"},      {"€", "\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToViqr(c.text), c.viqr) << c.text;
  ConversionOptions no_escapes;
  no_escapes.suppressEscapes = true;
  EXPECT_EQ(Utf8ToViqr("a.", no_escapes), "a.");
  EXPECT_EQ(Utf8ToViqr("a.", {}), "a\\.");
}

// Two letters D at the start of a word are written DD, which reads back as Đ.
TEST(MnemonicEncoding, TwoLettersDReadBackAsDStroke) {
  EXPECT_EQ(Utf8ToViqr("DD"), "DD");
  EXPECT_EQ(ViqrToUtf8("DD"), "Đ");
}

TEST(MnemonicEncoding, EveryCharacterRoundTrips) {
  EncodingRegistry registry;
  Encoding& viqr = *registry.GetEncoding(kViqrId);
  for (int i = 0; i < kRepertoireSize; ++i) {
    EXPECT_EQ(ReadAll(viqr, WriteAll(viqr, {RepertoireCode(i)})),
              std::vector<CharCode>{RepertoireCode(i)})
        << i;
  }
}

// Marks written after letters are escaped, so a text with punctuation after vowels comes back.
TEST(MnemonicEncoding, TextRoundTrips) {
  const std::string text = "Hỏi: bạn có khỏe không? Tôi ổn. Giá: 1.000đ (A^ là ký hiệu).";
  EXPECT_EQ(ViqrToUtf8(Utf8ToViqr(text)), text);
}

TEST(MixedMnemonicEncoding, StrictMarksAfterUtf8) {
  EXPECT_EQ(Convert(kUviqrId, kUtf8Id,
                    "\xE1\xBB\x87"
                    "a."),
            "\xE1\xBB\x87"
            "a.");
  EXPECT_EQ(Convert(kUviqrId, kUtf8Id,
                    "\xE1\xBB\x87"
                    "a'"),
            "\xE1\xBB\x87"
            "\xC3\xA1");
  // Strict until a mark has joined; then the usual rules again.
  EXPECT_EQ(Convert(kUviqrId, kUtf8Id, "\xC3\xA1 a' a."), "\xC3\xA1 \xC3\xA1 \xE1\xBA\xA1");
  EXPECT_EQ(Convert(kUviqrId, kUtf8Id, "Vie^.t"), "Vi\xE1\xBB\x87t");
  EXPECT_EQ(Convert(kUtf8Id, kUviqrId, "\xE1\xBB\x87"), "e^.");
}

TEST(MixedMnemonicEncoding, CanBeAskedForFirst) {
  EncodingRegistry registry;
  Encoding* mixed = registry.GetEncoding(kUviqrId);
  ASSERT_NE(mixed, nullptr);
  EXPECT_NE(registry.GetEncoding(kViqrId), nullptr);
  EXPECT_EQ(ReadAll(*mixed, "a'"), std::vector<CharCode>{testing::Rep(U'á')});
}

TEST(PatternMatcher, FindsOverlappingMatches) {
  PatternMatcher matcher("aab");
  std::string text = "aaabaab";
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size(); ++i) {
    if (matcher.Feed(static_cast<uint8_t>(text[i]))) ends.push_back(i);
  }
  EXPECT_EQ(ends, (std::vector<size_t>{3, 6}));
  EXPECT_EQ(matcher.match_count(), 2);
  PatternMatcher repeat("aa");
  int matches = 0;
  for (char c : std::string("aaaa")) matches += repeat.Feed(static_cast<uint8_t>(c));
  EXPECT_EQ(matches, 3);
  repeat.Reset();
  EXPECT_EQ(repeat.match_count(), 0);
  EXPECT_FALSE(repeat.Feed('a'));
}

TEST(AddressPatternSet, ReportsTheLastMarkerCompleted) {
  AddressPatternSet set;
  std::vector<int> found;
  for (char c : std::string("x@y mailto: email: news: http://")) {
    int marker = set.Feed(static_cast<uint8_t>(c));
    if (marker >= 0) found.push_back(marker);
  }
  EXPECT_EQ(found, (std::vector<int>{1, 2, 3, 4, 0}));
}

}  // namespace
}  // namespace vexa::textconv
