// ExcelLib's TCVN3 table against the conversion engine's TCVN3 byte table: the two must tell
// the same story about every letter, apart from the one rule that is ExcelLib's own.
#include <gtest/gtest.h>

#include "runtime/excel/tcvn3_table.h"
#include "textconv/engine/byte_map_encoding.h"
#include "textconv/engine/repertoire.h"

namespace vexa::runtime {
namespace {

using textconv::kFirstSymbolIndex;
using textconv::kTcvn3Bytes;
using textconv::UnicodeTable;

// The engine's repertoire index of a letter; -1 when it has none.
int RepertoireIndexOf(char16_t letter) {
  for (int i = 0; i < kFirstSymbolIndex; ++i) {
    if (UnicodeTable[i] == letter) return i;
  }
  return -1;
}

// What ExcelLib writes for the letter at repertoire `index`: the engine's byte, except for
// the toned capitals of ă â ê ô ơ ư. TCVN3 has no toned capitals; the engine writes the toned
// small letter's byte, ExcelLib the byte of the toneless capital where that has one of its
// own above 0x7F (Ắ is written as Ă).
uint8_t ExpectedCode(int index) {
  bool capital = index % 2 == 0;
  if (capital && textconv::ToneOf(index) != textconv::Tone::kNone) {
    uint8_t toneless_capital = kTcvn3Bytes[textconv::WithoutTone(index)];
    if (toneless_capital >= 0x80) return toneless_capital;
  }
  return kTcvn3Bytes[index];
}

TEST(Tcvn3Engine, EveryLetterOfTheTableHasTheEnginesByte) {
  std::u16string letters = UnicodeChars();
  std::u16string codes = AbcChars();
  ASSERT_EQ(letters.size(), kTcvn3TableSize);
  for (size_t i = 0; i < kTcvn3TableSize; ++i) {
    int index = RepertoireIndexOf(letters[i]);
    ASSERT_GE(index, 0) << "U+" << std::hex << int(letters[i]);
    EXPECT_EQ(index % 2 == 0, i >= kTcvn3TableSize / 2) << i;  // small letters first
    EXPECT_EQ(codes[i], ExpectedCode(index)) << "U+" << std::hex << int(letters[i]);
  }
}

TEST(Tcvn3Engine, EveryByteReadsAsTheEngineReadsIt) {
  textconv::ByteMapEncoding engine(kTcvn3Bytes);
  int letters = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    int entry = engine.ReadingEntry(static_cast<uint8_t>(byte));
    bool letter = entry != 0 && entry - 1 < kFirstSymbolIndex;
    char16_t read = Abc2Unicode(std::u16string(1, char16_t(byte)))[0];
    // The symbols the engine reads from code page 1252's bytes are no part of ExcelLib's
    // table: those bytes pass unchanged, as do bytes that stand for nothing.
    EXPECT_EQ(read, letter ? UnicodeTable[entry - 1] : char16_t(byte)) << std::hex << byte;
    letters += letter;
  }
  EXPECT_EQ(letters, 74);  // the distinct codes of the table
}

}  // namespace
}  // namespace vexa::runtime
