// The byte tables checked against glibc's iconv, which knows VISCII, TCVN5712-1 and CP1258.
// Each test names the bytes where the engine is expected to differ and why.
#include <gtest/gtest.h>

#include <set>

#include "engine_test_util.h"
#include "textconv/engine/encoding_registry.h"

namespace vexa::textconv {
namespace {

using testing::IconvEach;
using testing::ReadAll;
using testing::WriteAll;

// Compares reading each single byte (line feed aside) with iconv's reading of it. Gives the
// bytes that differ.
std::set<int> BytesReadDifferently(int id, const std::string& charset) {
  EncodingRegistry registry;
  Encoding& encoding = *registry.GetEncoding(id);
  std::vector<std::string> items;
  for (int b = 0; b < 256; ++b) {
    if (b != '\n') items.push_back(std::string(1, static_cast<char>(b)));
  }
  std::vector<std::u32string> oracle = IconvEach(charset, items);
  std::set<int> differ;
  for (size_t k = 0; k < items.size(); ++k) {
    std::u32string ours;
    for (CharCode code : ReadAll(encoding, items[k])) {
      if (code != kSkipCode) ours.push_back(testing::ToUnicode(code));
    }
    if (ours != oracle[k]) differ.insert(static_cast<unsigned char>(items[k][0]));
  }
  return differ;
}

// Writes each repertoire character and lets iconv read the bytes back. Gives the characters
// that iconv reads as something else.
std::set<char32_t> CharactersWrittenDifferently(int id, const std::string& charset) {
  EncodingRegistry registry;
  Encoding& encoding = *registry.GetEncoding(id);
  std::vector<std::string> items;
  for (int i = 0; i < kRepertoireSize; ++i)
    items.push_back(WriteAll(encoding, {RepertoireCode(i)}));
  std::vector<std::u32string> oracle = IconvEach(charset, items);
  std::set<char32_t> differ;
  for (int i = 0; i < kRepertoireSize; ++i) {
    if (oracle[i] != std::u32string(1, UnicodeTable[i])) differ.insert(UnicodeTable[i]);
  }
  return differ;
}

std::set<int> Range(int first, int last) {
  std::set<int> bytes;
  for (int b = first; b <= last; ++b) bytes.insert(b);
  return bytes;
}

std::set<char32_t> Chars(const char* utf8) {
  std::u32string text = testing::FromUtf8(utf8);
  return {text.begin(), text.end()};
}

std::set<int> Union(std::initializer_list<std::set<int>> sets) {
  std::set<int> all;
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  return all;
}

const char kSymbols[] = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";

// RFC 1456 (iconv's VISCII) gives seven capitals bytes of their own: 02 Ẳ, 05 Ẵ, 06 Ẫ, 14 Ỷ,
// 19 Ỹ, 1E Ỵ, A0 Õ. This table writes them with their small letter's byte, so those bytes read
// as plain control codes and no-break space. Everything else agrees.
TEST(IconvOracle, Viscii) {
  EXPECT_EQ(BytesReadDifferently(kVisciiId, "VISCII"),
            (std::set<int>{0x02, 0x05, 0x06, 0x14, 0x19, 0x1E, 0xA0}));
  std::set<char32_t> expected = Chars("ẪẲẴỶỸỴÕ");
  std::set<char32_t> symbols = Chars(kSymbols);  // VISCII has no byte for them
  expected.insert(symbols.begin(), symbols.end());
  EXPECT_EQ(CharactersWrittenDifferently(kVisciiId, "VISCII"), expected);
}

// TCVN3 is the ABC subset of TCVN 5712. TCVN5712-1 also gives the toned capitals bytes of
// their own: 01, 02, 04-06, 11-17, 80-9F (where TCVN3 keeps the code page 1252 symbols), AF,
// BA, BF, C0-C5, CD, D9-DB, E0, F0 and FF (bytes TCVN3 leaves to stand for nothing), and puts
// combining marks at B0-B4. TCVN3 writes toned capitals with the small letter's byte. All other
// bytes, ASCII and every small letter included, agree.
TEST(IconvOracle, Tcvn3) {
  EXPECT_EQ(BytesReadDifferently(kTcvn3Id, "TCVN5712-1"), Union({{0x01, 0x02},
                                                                 Range(0x04, 0x06),
                                                                 Range(0x11, 0x17),
                                                                 Range(0x80, 0x9F),
                                                                 {0xAF},
                                                                 Range(0xB0, 0xB4),
                                                                 {0xBA, 0xBF},
                                                                 Range(0xC0, 0xC5),
                                                                 {0xCD},
                                                                 Range(0xD9, 0xDB),
                                                                 {0xE0, 0xF0, 0xFF}}));
  std::set<char32_t> expected =
      Chars("ÁÀẢÃẠẤẦẨẪẬẮẰẲẴẶÉÈẺẼẸẾỀỂỄỆÍÌỈĨỊÓÒỎÕỌỐỒỔỖỘỚỜỞỠỢÚÙỦŨỤỨỪỬỮỰÝỲỶỸỴ");
  std::set<char32_t> symbols = Chars(kSymbols);
  expected.insert(symbols.begin(), symbols.end());
  EXPECT_EQ(CharactersWrittenDifferently(kTcvn3Id, "TCVN5712-1"), expected);
}

// Code page 1258: the combining tone bytes CC D2 DE EC F2 alone are dropped here (iconv gives
// the bare combining mark); 8A 8E 9A 9E hold Š Ž š ž here although the code page leaves them
// undefined; and the undefined 81 8D 8F 90 9D read as plain codes of the same value. Every
// character written, decomposed, reads back as itself through iconv, except those four
// symbols.
TEST(IconvOracle, Cp1258) {
  EXPECT_EQ(BytesReadDifferently(kCp1258Id, "CP1258"),
            (std::set<int>{0x81, 0x8A, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9D, 0x9E, 0xCC, 0xD2, 0xDE,
                           0xEC, 0xF2}));
  EXPECT_EQ(CharactersWrittenDifferently(kCp1258Id, "CP1258"), Chars("ŠŽšž"));
}

}  // namespace
}  // namespace vexa::textconv
