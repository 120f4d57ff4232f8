#include "textconv/engine/pair_map_encoding.h"

#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "textconv/engine/cp1258_encoding.h"

namespace vexa::textconv {
namespace {

using testing::ReadAll;
using testing::Rep;
using testing::WriteAll;

TEST(PairMapEncoding, VniReadsPairsAndDropsLoneMarks) {
  PairMapEncoding vni(kVniValues);
  struct Case {
    std::string bytes;
    std::vector<CharCode> codes;
  };
  const Case cases[] = {
      {"\x41\xD9", {Rep(U'Á')}},
      {"\x41\x42", {Rep(U'A'), Rep(U'B')}},
      {"\xD9", {kSkipCode}},  // a lone mark byte
      {"\xD9\xD9", {kSkipCode, kSkipCode}},
      {"\x61\xE2\xF9", {Rep(U'â'), kSkipCode}},  // one mark per letter
      {"\xD4\xD9", {Rep(U'Ớ')}},                 // Ơ's own byte with a mark
      {"\xF1", {Rep(U'đ')}},
      {"\xCE", {Rep(U'Ỵ')}},                                   // single byte of its own
      {"o", {Rep(U'o')}},                                      // a letter at the end of input
      {std::string("a\0\xF9", 3), {Rep(U'a'), 0, kSkipCode}},  // a zero byte is not a mark
      {"\xA0", {0xA0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(vni, c.bytes), c.codes) << testing::Hex(c.bytes);
  }
}

TEST(PairMapEncoding, VniWriting) {
  PairMapEncoding vni(kVniValues);
  EXPECT_EQ(WriteAll(vni, {Rep(U'Ấ'), Rep(U'ỵ'), Rep(U'Đ'), Rep(U'€'), 'x'}),
            "\x41\xC1\xEE\xD1\x80x");
  // Plain codes whose bytes the encoding uses for other characters (a letter byte, a mark
  // byte) or beyond a byte.
  EXPECT_EQ(WriteAll(vni, {0xD1, 0xD9, 0x1EA0}), "###");
  // A plain code whose byte stands for that very character keeps its byte (VNI CD is Í).
  EXPECT_EQ(WriteAll(vni, {'A', 0xCD}), "A\xCD");
}

TEST(Cp1258Encoding, ReadsBothFormsAndWritesTheDecomposedOne) {
  Cp1258Encoding cp1258;
  struct Case {
    std::string bytes;
    std::vector<CharCode> codes;
  };
  const Case cases[] = {
      {"\xC1", {Rep(U'Á')}},
      {"\x41\xEC", {Rep(U'Á')}},
      {"\xE2\xEC", {Rep(U'ấ')}},
      {"\xDD\xF2", {Rep(U'Ự')}},
      {"\xF0", {Rep(U'đ')}},
      {"\xC1\xEC", {Rep(U'Á'), kSkipCode}},  // a precomposed letter takes no further tone
      {"\xEC", {kSkipCode}},
      {"\xFE", {0x20AB}},  // the dong sign
      {"\x8A\x9E", {Rep(U'Š'), Rep(U'ž')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(cp1258, c.bytes), c.codes) << testing::Hex(c.bytes);
  }
  EXPECT_EQ(WriteAll(cp1258, {Rep(U'Á'), Rep(U'ệ'), Rep(U'Ư'), Rep(U'ò')}),
            "\x41\xEC\xEA\xF2\xDD\x6F\xCC");
  // Plain codes: the dong sign has FE and þ lost FE to it; U+00C1 and U+00E9 are the
  // code page's own Á and é; ß keeps its byte; Ã (C3 is Ă here) has none.
  EXPECT_EQ(WriteAll(cp1258, {0x20AB, 0xFE, 0xC1, 0xE9, 0xDF, 0xC3}), "\xFE#\xC1\xE9\xDF#");
}

}  // namespace
}  // namespace vexa::textconv
