#include "textconv/engine/cp1258_encoding.h"

#include <algorithm>
#include <iterator>

namespace vexa::textconv {
namespace {

constexpr uint8_t kDongByte = 0xFE;
constexpr CharCode kDongSign = 0x20AB;

// The code page's byte of a letter without tone mark.
uint8_t ToneFreeByte(uint16_t code_point) {
  struct Entry {
    uint16_t code_point;
    uint8_t byte;
  };
  static constexpr Entry kBytes[] = {{0x00C2, 0xC2}, {0x00E2, 0xE2}, {0x0102, 0xC3}, {0x0103, 0xE3},
                                     {0x00CA, 0xCA}, {0x00EA, 0xEA}, {0x00D4, 0xD4}, {0x00F4, 0xF4},
                                     {0x01A0, 0xD5}, {0x01A1, 0xF5}, {0x01AF, 0xDD}, {0x01B0, 0xFD},
                                     {0x0110, 0xD0}, {0x0111, 0xF0}};
  for (const Entry& entry : kBytes) {
    if (entry.code_point == code_point) return entry.byte;
  }
  return static_cast<uint8_t>(code_point);  // a plain ASCII letter
}

// The combining tone bytes, in the order of Tone.
uint8_t ToneByte(Tone tone) {
  static constexpr uint8_t kToneBytes[] = {0x00, 0xEC, 0xCC, 0xD2, 0xDE, 0xF2};
  return kToneBytes[static_cast<int>(tone)];
}

// The letters the code page has as single bytes (at their Latin-1 positions).
bool IsPrecomposedInCodePage(uint16_t code_point) {
  static constexpr uint16_t kPrecomposed[] = {0xC1, 0xE1, 0xC0, 0xE0, 0xC9, 0xE9, 0xC8, 0xE8,
                                              0xCD, 0xED, 0xD3, 0xF3, 0xDA, 0xFA, 0xD9, 0xF9};
  return std::find(std::begin(kPrecomposed), std::end(kPrecomposed), code_point) !=
         std::end(kPrecomposed);
}

}  // namespace

PairTable Cp1258Encoding::WrittenValues() {
  PairTable values{};
  for (int i = 0; i < kRepertoireSize; ++i) {
    if (i >= kFirstSymbolIndex) {
      values[i] = SymbolByte(i);
      continue;
    }
    uint8_t letter = ToneFreeByte(UnicodeTable[WithoutTone(i)]);
    values[i] = static_cast<uint16_t>(letter | ToneByte(ToneOf(i)) << 8);
  }
  return values;
}

PairTable Cp1258Encoding::AlternativeValues() {
  PairTable values = WrittenValues();
  for (int i = 0; i < kFirstSymbolIndex; ++i) {
    if (IsPrecomposedInCodePage(UnicodeTable[i])) values[i] = UnicodeTable[i];
  }
  return values;
}

Cp1258Encoding::Cp1258Encoding() : PairMapEncoding(WrittenValues()) {
  PairTable written = WrittenValues();
  PairTable alternative = AlternativeValues();
  for (int i = 0; i < kRepertoireSize; ++i) {
    if (alternative[i] != written[i]) AddReadingValue(alternative[i], i);
  }
  SortPairs();
}

bool Cp1258Encoding::ReadChar(InByteStream& in, CharCode& code) {
  if (!PairMapEncoding::ReadChar(in, code)) return false;
  if (code == kDongByte) code = kDongSign;
  return true;
}

bool Cp1258Encoding::WriteChar(OutByteStream& out, CharCode code) {
  if (code == kDongSign) return out.PutByte(kDongByte);
  // FE stands for the dong sign here, so þ (U+00FE) has no byte of its own.
  if (code == kDongByte) return out.PutByte('#');
  return PairMapEncoding::WriteChar(out, code);
}

}  // namespace vexa::textconv
