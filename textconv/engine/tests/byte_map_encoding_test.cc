#include "textconv/engine/byte_map_encoding.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine_test_util.h"
#include "textconv/engine/encoding_registry.h"

namespace vexa::textconv {
namespace {

using testing::FromUtf8;
using testing::ReadAll;
using testing::Rep;
using testing::WriteAll;

// What each TCVN3 byte from 80 upward reads as; ASCII letters read as themselves and every
// other byte as its own value.
constexpr char kTcvn3ReadingView[] =
    "80 €, 82 ‚, 83 ƒ, 84 „, 85 …, 86 †, 87 ‡, 88 ˆ, 89 ‰, 8A Š, 8B ‹, 8C Œ, 8E Ž, 91 ‘, 92 ’, 93 "
    "“, 94 ”, 95 •, 96 –, 97 —, 98 ˜, 99 ™, 9A š, 9B ›, 9C œ, 9E ž, 9F Ÿ, A1 Ă, A2 Â, A3 Ê, A4 Ô, "
    "A5 Ơ, A6 Ư, A7 Đ, A8 ă, A9 â, AA ê, AB ô, AC ơ, AD ư, AE đ, B5 à, B6 ả, B7 ã, B8 á, B9 ạ, BB "
    "ằ, BC ẳ, BD ẵ, BE ắ, C6 ặ, C7 ầ, C8 ẩ, C9 ẫ, CA ấ, CB ậ, CC è, CE ẻ, CF ẽ, D0 é, D1 ẹ, D2 ề, "
    "D3 ể, D4 ễ, D5 ế, D6 ệ, D7 ì, D8 ỉ, DC ĩ, DD í, DE ị, DF ò, E1 ỏ, E2 õ, E3 ó, E4 ọ, E5 ồ, E6 "
    "ổ, E7 ỗ, E8 ố, E9 ộ, EA ờ, EB ở, EC ỡ, ED ớ, EE ợ, EF ù, F1 ủ, F2 ũ, F3 ú, F4 ụ, F5 ừ, F6 ử, "
    "F7 ữ, F8 ứ, F9 ự, FA ỳ, FB ỷ, FC ỹ, FD ý, FE ỵ";

std::map<int, char32_t> ParseReadingView() {
  std::map<int, char32_t> view;
  std::u32string text = FromUtf8(kTcvn3ReadingView);
  for (size_t pos = 0; pos < text.size();) {
    int byte = std::stoi(std::string(text.begin() + pos, text.begin() + pos + 2), nullptr, 16);
    view[byte] = text[pos + 3];
    pos += 6;  // "XX c, "
  }
  return view;
}

TEST(ByteMapEncoding, Tcvn3ReadsEveryByteAsListed) {
  std::map<int, char32_t> view = ParseReadingView();
  ASSERT_EQ(view.size(), 101u);  // 27 symbols, 14 modified letters, 60 toned small letters
  for (int c = 'A'; c <= 'Z'; ++c) view[c] = static_cast<char32_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) view[c] = static_cast<char32_t>(c);
  ByteMapEncoding tcvn3(kTcvn3Bytes);
  for (int b = 0; b < 256; ++b) {
    std::vector<CharCode> codes = ReadAll(tcvn3, std::string(1, static_cast<char>(b)));
    ASSERT_EQ(codes.size(), 1u);
    auto listed = view.find(b);
    if (listed != view.end()) {
      EXPECT_EQ(codes[0], Rep(listed->second)) << "byte " << std::hex << b;
    } else {
      EXPECT_EQ(codes[0], CharCode{b}) << "byte " << std::hex << b << " should be plain";
    }
  }
}

TEST(ByteMapEncoding, Tcvn3Writing) {
  ByteMapEncoding tcvn3(kTcvn3Bytes);
  struct Case {
    CharCode code;
    std::string bytes;
  };
  const Case cases[] = {
      {Rep(U'Ấ'), "\xCA"},  // a toned capital takes its small letter's byte
      {Rep(U'ấ'), "\xCA"}, {Rep(U'Ă'), "\xA1"},
      {Rep(U'‚'), "\x82"}, {0x4E00, "#"},  // outside any byte
      {0xB8, "#"},                         // a byte TCVN3 uses for á
      {0xA0, "\xA0"},                      // a byte that stands for nothing
      {'\r', "\r"},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteAll(tcvn3, {c.code}), c.bytes) << c.code;
}

TEST(ByteMapEncoding, SubstitutesForMissingSymbols) {
  ByteMapEncoding viscii(kVisciiBytes);
  EXPECT_EQ(WriteAll(viscii, {Rep(U'“'), Rep(U'”'), Rep(U'…'), Rep(U'€'), Rep(U'™')}), "\"\".##");
}

// Bytes that VPS and BKHCM1 give to two characters that are not a case pair read as the
// Vietnamese letter rather than the symbol; between two letters the later one wins.
TEST(ByteMapEncoding, SharedBytesReadAsTheLetter) {
  struct Case {
    int id;
    uint8_t byte;
    char32_t reads_as;
  };
  const Case cases[] = {
      {kVpsId, 0x8E, U'Ằ'},    {kVpsId, 0x9E, U'Ờ'},    {kBkhcm1Id, 0x80, U'Á'},
      {kBkhcm1Id, 0x8E, U'Ỵ'}, {kBkhcm1Id, 0x98, U'Ụ'},
  };
  EncodingRegistry registry;
  for (const Case& c : cases) {
    std::vector<CharCode> codes =
        ReadAll(*registry.GetEncoding(c.id), std::string(1, static_cast<char>(c.byte)));
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], Rep(c.reads_as)) << c.id << " byte " << std::hex << int{c.byte};
  }
}

// BKHCM1 gives letters some ASCII bytes; those bytes then read as the letters and a plain
// character with that byte cannot be written. A plain letter keeps its byte.
TEST(ByteMapEncoding, Bkhcm1UsesAsciiBytesForLetters) {
  ByteMapEncoding bkhcm1(kBkhcm1Bytes);
  std::vector<CharCode> codes = ReadAll(bkhcm1, "~}{^`|a");
  std::vector<CharCode> expected = {Rep(U'Ấ'), Rep(U'Đ'), Rep(U'Ý'), Rep(U'Ỳ'),
                                    Rep(U'Ỷ'), Rep(U'Ỹ'), Rep(U'a')};
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(WriteAll(bkhcm1, {'~', 'x', 0xBE}), "#x#");
}

}  // namespace
}  // namespace vexa::textconv
