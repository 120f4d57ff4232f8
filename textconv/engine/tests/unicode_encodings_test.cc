/*
 * Tests the encodings that carry Unicode values: UTF-8, little-endian two-byte units, decimal and
 * hexadecimal character references, letters with combining tone marks, and backslash-x escapes.
 * ReadAll turns bytes into codes, with letters as repertoire codes and other values as plain
 * codes. Writing starts from TCVN3 bytes through Convert, or from codes through WriteAll.
 */
#include "textconv/engine/unicode_encodings.h"

#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "textconv/engine/encoding_registry.h"

namespace vexa::textconv {
namespace {

using testing::Convert;
using testing::Hex;
using testing::ReadAll;
using testing::Rep;
using testing::WriteAll;

struct ReadCase {
  std::string bytes;
  std::vector<CharCode> codes;
};

// Each call looks the encoding up in a fresh registry. A failure prints the id and the bytes in
// hex.
void ExpectReads(int id, const std::vector<ReadCase>& cases) {
  EncodingRegistry registry;
  for (const ReadCase& c : cases) {
    EXPECT_EQ(ReadAll(*registry.GetEncoding(id), c.bytes), c.codes) << id << ": " << Hex(c.bytes);
  }
}

TEST(Utf8Encoding, Reading) {
  // A broken sequence gives skip codes, and the byte that broke it is read again on its own, so
  // '(' survives. An unfinished sequence at the end gives nothing.
  ExpectReads(kUtf8Id, {
                           {"a\xC3\xA1\xE1\xBB\x87", {Rep(U'a'), Rep(U'á'), Rep(U'ệ')}},
                           {"\xC3\x28", {kSkipCode, '('}},  // a broken pair
                           {"\xE1\xBB", {}},                // truncated at the end
                           {"\xE1\x28", {kSkipCode, '('}},
                           {"\xE1\xBB\x28", {kSkipCode, '('}},  // b0 and b1 are lost
                           {"\xF0\x9F\x98\x80!", {kSkipCode, kSkipCode, kSkipCode, kSkipCode, '!'}},
                           {"\xEF\xBB\xBFx", {0xFEFF, Rep(U'x')}},  // a mark is a plain code
                           {"\xC2\xA0\xE4\xB8\x80", {0xA0, 0x4E00}},
                           {"\xC0\x80", {0}},  // overlong, taken as computed
                           {"\x80", {kSkipCode}},
                       });
}

TEST(Utf8Encoding, WritingTcvn3Text) {
  // á, ệ, the plain byte A0, a line end, and ‚ (82).
  EXPECT_EQ(Hex(Convert(kTcvn3Id, kUtf8Id, "\xB8\xD6\xA0\r\n\x82")),
            "C3 A1 E1 BB 87 C2 A0 0D 0A E2 80 9A");
  EXPECT_EQ(Convert(kTcvn3Id, kUtf8Id, ""), "");  // no byte-order mark
}

TEST(Ucs2Encoding, ReadingAndWriting) {
  // Bytes pair low first, so C7 1E is U+1EC7. FF FE is read as the plain code FEFF, not taken as a
  // byte-order mark. Surrogates come back as two plain codes, not joined.
  ExpectReads(kUnicodeId, {
                              {std::string("\xC7\x1E\xFF\xFE\x41\x00\x99", 7),
                               {Rep(U'ệ'), 0xFEFF, Rep(U'A')}},  // odd last byte ignored
                              {std::string("\x00\xD8\x00\xDC", 4), {0xD800, 0xDC00}},
                          });
  EXPECT_EQ(Hex(Convert(kTcvn3Id, kUnicodeId, "a\xD6")), "61 00 C7 1E");
}

TEST(CharRefEncoding, Reading) {
  for (int id : {kNcrDecId, kNcrHexId}) {
    // Both readers get the same cases, so each accepts decimal and hexadecimal forms. Anything
    // that is not a finished numeric reference within 16 bits, &amp; included, comes back byte by
    // byte.
    ExpectReads(id, {
                        {"&#7879;&#x1EC7;&#X1ec7;", {Rep(U'ệ'), Rep(U'ệ'), Rep(U'ệ')}},
                        {"&#65;&#x41;", {Rep(U'A'), Rep(U'A')}},
                        {"&amp;", {'&', Rep(U'a'), Rep(U'm'), Rep(U'p'), ';'}},
                        {"&#233;x", {Rep(U'é'), Rep(U'x')}},
                        {"&#65", {'&', '#', '6', '5'}},  // unfinished: unchanged
                        {"&#;&#x;", {'&', '#', ';', '&', '#', Rep(U'x'), ';'}},
                        {"&#123456;", {'&', '#', '1', '2', '3', '4', '5', '6', ';'}},
                        {"&#70000;", {'&', '#', '7', '0', '0', '0', '0', ';'}},  // beyond 16 bits
                        {"&#x1F600;", {'&', '#', Rep(U'x'), '1', Rep(U'F'), '6', '0', '0', ';'}},
                        {"&&#97;", {'&', Rep(U'a')}},
                    });
  }
}

TEST(CharRefEncoding, Writing) {
  // Only é and ệ become references; & is written as itself. Hexadecimal uses capital digits and no
  // leading zeros.
  EXPECT_EQ(Convert(kTcvn3Id, kNcrDecId, "\xD6\xD0&a"), "&#7879;&#233;&a");
  EXPECT_EQ(Convert(kTcvn3Id, kNcrHexId, "\xD6\xD0&a"), "&#x1EC7;&#xE9;&a");
  EXPECT_EQ(Convert(kTcvn3Id, kNcrHexId, "plain ASCII\r\n"), "plain ASCII\r\n");
}

// A reference broken off by the end of a long input keeps every byte.
TEST(CharRefEncoding, UnfinishedReferenceAtTheEndOfALongInput) {
  std::string text(100000, 'a');
  text += "&#1234";
  EXPECT_EQ(Convert(kNcrDecId, kUtf8Id, text), text);
}

TEST(CombiningEncoding, ReadingAndWriting) {
  // Only the tone is split off. ấ is â (E2 00) plus U+0301, and ạ is a plus U+0323.
  EXPECT_EQ(Hex(Convert(kUtf8Id, kUniCompId, "\xE1\xBA\xA5")), "E2 00 01 03");  // ấ
  EXPECT_EQ(Hex(Convert(kUtf8Id, kUniCompId, "\xE1\xBA\xA1")), "61 00 23 03");  // ạ
  // A mark joins only a toneless letter before it. After á, after b, or alone, it stays a plain
  // code.
  ExpectReads(kUniCompId, {
                              {std::string("\x61\x00\x01\x03", 4), {Rep(U'á')}},
                              {std::string("\xE1\x00", 2), {Rep(U'á')}},
                              {std::string("\xE1\x00\x01\x03", 4), {Rep(U'á'), 0x0301}},
                              {std::string("\x01\x03", 2), {0x0301}},
                              {std::string("\x62\x00\x01\x03", 4), {Rep(U'b'), 0x0301}},
                              {std::string("\x61\x00\x00\x00", 4), {Rep(U'a'), 0}},
                          });
  EncodingRegistry registry;
  Encoding& comp = *registry.GetEncoding(kUniCompId);
  for (int i = 0; i < kRepertoireSize; ++i) {
    EXPECT_EQ(ReadAll(comp, WriteAll(comp, {RepertoireCode(i)})),
              std::vector<CharCode>{RepertoireCode(i)})
        << i;
  }
}

TEST(HexEscapeEncoding, Writing) {
  // é is one byte; ệ and every later hexadecimal digit character are escaped.
  EXPECT_EQ(Convert(kTcvn3Id, kHexEscapeId,
                    "\xD0"
                    "ab"),
            "\xE9"
            "ab");
  // After ệ the escaping stays on past the comma, space and xyz, so b is still escaped.
  EXPECT_EQ(Convert(kTcvn3Id, kHexEscapeId,
                    "\xD6"
                    "a, xyz b"),
            "\\x1EC7\\x61, xyz \\x62");
}

TEST(HexEscapeEncoding, Reading) {
  // Reading takes up to four hexadecimal digits after \x. Without a digit, the bytes come back
  // unchanged.
  ExpectReads(kHexEscapeId, {
                                {"\\x1EC7\\x61\\x62", {Rep(U'ệ'), Rep(U'a'), Rep(U'b')}},
                                {"\\x61b", {0x61B}},  // digits run on, which writing avoids
                                {"\\x1ec7a", {Rep(U'ệ'), Rep(U'a')}},    // at most four digits
                                {"\\xg", {'\\', Rep(U'x'), Rep(U'g')}},  // no digit: unchanged
                                {"\\x", {'\\', Rep(U'x')}},
                                {"\\y", {'\\', Rep(U'y')}},
                            });
}

// The flag is reset by each conversion.
TEST(HexEscapeEncoding, EscapeStateIsPerConversion) {
  EncodingRegistry registry;
  Encoding& escape = *registry.GetEncoding(kHexEscapeId);
  EXPECT_EQ(WriteAll(escape, {Rep(U'ệ'), Rep(U'a')}), "\\x1EC7\\x61");
  // The same object now writes a plain a, which it would escape if the first call's state
  // remained.
  EXPECT_EQ(WriteAll(escape, {Rep(U'a')}), "a");
}

TEST(UnicodeEncodings, EveryCharacterRoundTrips) {
  EncodingRegistry registry;
  for (int id : {kUnicodeId, kUtf8Id, kNcrDecId, kNcrHexId, kUniCompId, kHexEscapeId}) {
    Encoding& encoding = *registry.GetEncoding(id);
    std::vector<CharCode> text;
    for (int i = 0; i < kRepertoireSize; ++i) text.push_back(RepertoireCode(i));
    for (CharCode plain : {0x09, 0x0D, 0x0A, 0x20, 0x26, 0xA0, 0x4E00, 0xFFFD}) {
      text.push_back(plain);
    }
    EXPECT_EQ(ReadAll(encoding, WriteAll(encoding, text)), text) << id;
  }
}

// iconv agrees with the UTF-8 and UTF-16 writers on every repertoire character.
TEST(UnicodeEncodings, AgreeWithIconv) {
  EncodingRegistry registry;
  std::vector<CharCode> text;
  for (int i = 0; i < kRepertoireSize; ++i) text.push_back(RepertoireCode(i));
  std::string utf8 = WriteAll(*registry.GetEncoding(kUtf8Id), text);
  std::string utf16 = WriteAll(*registry.GetEncoding(kUnicodeId), text);
  // iconv turns the UTF-16LE output into exactly the UTF-8 output, which decodes to UnicodeTable
  // in order.
  EXPECT_EQ(testing::Iconv("UTF-16LE", "UTF-8", utf16), utf8);
  std::u32string expected;
  for (int i = 0; i < kRepertoireSize; ++i) expected.push_back(UnicodeTable[i]);
  EXPECT_EQ(testing::FromUtf8(utf8), expected);
}

}  // namespace
}  // namespace vexa::textconv
