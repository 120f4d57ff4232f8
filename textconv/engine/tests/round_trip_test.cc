// Every repertoire character written with each byte encoding and read back.
#include <gtest/gtest.h>

#include <map>

#include "engine_test_util.h"
#include "textconv/engine/byte_map_encoding.h"
#include "textconv/engine/encoding_registry.h"

namespace vexa::textconv {
namespace {

using testing::FromUtf8;
using testing::ReadAll;
using testing::Rep;
using testing::WriteAll;

struct Expectation {
  int id;
  // Capitals the encoding writes with their small letter's byte, so they read back small.
  const char* capitals_read_small;
  // Other characters that read back as a different character: pairs of (written, read).
  const char* read_as_other;
  // Symbols without a byte: they come back as their substitute.
  const char* missing_symbols;
};

// Every capital with a tone mark.
constexpr char kTonedCapitals[] = "ÁÀẢÃẠẤẦẨẪẬẮẰẲẴẶÉÈẺẼẸẾỀỂỄỆÍÌỈĨỊÓÒỎÕỌỐỒỔỖỘỚỜỞỠỢÚÙỦŨỤỨỪỬỮỰÝỲỶỸỴ";

const char kAllSymbols[] = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";

std::vector<Expectation> Expectations() {
  return {
      {kTcvn3Id, kTonedCapitals, "", ""},
      {kVpsId, "ẠẪẬẶẸỆỊỌỘỢỤỮỰỴ", "ŽẰžỜ", "€‚ƒ„…†‡ˆ‰Š‹Œ“”•–—˜™š›œŸ"},
      {kVisciiId, "ẪẲẴỶỸỴÕ", "", kAllSymbols},
      {kBkhcm1Id, "", "€ÁŽỴỊỴẶỤ", "‚ƒ„…†‡ˆ‰Š‹Œ‘’“”•–—˜™š›œŸ"},
      {kVietwareFId, kTonedCapitals, "", "–—˜™š›œŸ"},
      {kVniId, "", "", ""},
      {kBkhcm2Id, "", "", ""},
      {kVietwareXId, "", "", ""},
      {kCp1258Id, "", "", ""},
  };
}

// What reading back the bytes of repertoire character `index` should give.
std::map<int, CharCode> ExpectedReadBack(const Expectation& e) {
  std::map<int, CharCode> expected;
  for (int i = 0; i < kRepertoireSize; ++i) expected[i] = RepertoireCode(i);
  for (char32_t c : FromUtf8(e.capitals_read_small)) {
    expected[RepertoireIndex(Rep(c))] = Rep(c) + 1;
  }
  std::u32string other = FromUtf8(e.read_as_other);
  for (size_t k = 0; k + 1 < other.size(); k += 2) {
    expected[RepertoireIndex(Rep(other[k]))] = Rep(other[k + 1]);
  }
  for (char32_t c : FromUtf8(e.missing_symbols)) {
    int index = RepertoireIndex(Rep(c));
    expected[index] = SubstituteByte(index);
  }
  return expected;
}

TEST(RoundTrip, EveryCharacterThroughEveryByteEncoding) {
  EncodingRegistry registry;
  for (const Expectation& e : Expectations()) {
    Encoding& encoding = *registry.GetEncoding(e.id);
    std::map<int, CharCode> expected = ExpectedReadBack(e);
    for (int i = 0; i < kRepertoireSize; ++i) {
      std::string bytes = WriteAll(encoding, {RepertoireCode(i)});
      std::vector<CharCode> read = ReadAll(encoding, bytes);
      ASSERT_EQ(read.size(), 1u) << "id " << e.id << " index " << i << ": " << testing::Hex(bytes);
      EXPECT_EQ(read[0], expected[i]) << "id " << e.id << " index " << i << " U+" << std::hex
                                      << UnicodeTable[i] << ": " << testing::Hex(bytes);
    }
  }
}

// A whole text of every character in a row comes back the same way, so no pair swallows the
// character after it.
TEST(RoundTrip, AllCharactersInOneText) {
  EncodingRegistry registry;
  for (const Expectation& e : Expectations()) {
    Encoding& encoding = *registry.GetEncoding(e.id);
    std::map<int, CharCode> expected = ExpectedReadBack(e);
    std::vector<CharCode> text;
    std::vector<CharCode> want;
    for (int i = 0; i < kRepertoireSize; ++i) {
      text.push_back(RepertoireCode(i));
      want.push_back(expected[i]);
    }
    EXPECT_EQ(ReadAll(encoding, WriteAll(encoding, text)), want) << "id " << e.id;
  }
}

}  // namespace
}  // namespace vexa::textconv
