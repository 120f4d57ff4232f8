#include "textconv/engine/byte_map_encoding.h"

namespace vexa::textconv {
namespace {

constexpr int kEllipsisIndex = 190;
constexpr int kLeftDoubleQuoteIndex = 201;
constexpr int kRightDoubleQuoteIndex = 202;

bool IsLetterIndex(int index) {
  return index < kFirstSymbolIndex;
}

}  // namespace

uint8_t SubstituteByte(int index) {
  if (index == kLeftDoubleQuoteIndex || index == kRightDoubleQuoteIndex) return '"';
  if (index == kEllipsisIndex) return '.';
  return '#';
}

ByteMapEncoding::ByteMapEncoding(const ByteTable& table) : table_(table) {
  for (int i = 0; i < kRepertoireSize; ++i) {
    uint8_t b = table_[i];
    if (b == 0) continue;
    // A capital that shares its small letter's byte yields to the small letter after it.
    if (i + 1 < kRepertoireSize && table_[i + 1] == b) continue;
    // A symbol never takes a byte from a letter (VPS 8E and 9E, BKHCM1 80 and 8E).
    int current = reading_map_[b] - 1;
    if (!IsLetterIndex(i) && current >= 0 && IsLetterIndex(current)) continue;
    reading_map_[b] = static_cast<uint8_t>(i + 1);
  }
}

bool ByteMapEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t b = 0;
  if (!in.GetByte(b)) return false;
  int entry = reading_map_[b];
  code = entry != 0 ? RepertoireCode(entry - 1) : CharCode{b};
  return true;
}

bool ByteMapEncoding::WriteChar(OutByteStream& out, CharCode code) {
  if (IsRepertoireCode(code)) {
    int index = RepertoireIndex(code);
    uint8_t b = table_[index];
    return out.PutByte(b != 0 ? b : SubstituteByte(index));
  }
  if (code >= 0 && code <= 0xFF) {
    int entry = reading_map_[code];
    // The byte is free, or it stands for this very character (a plain ASCII letter).
    if (entry == 0 || UnicodeTable[entry - 1] == code) {
      return out.PutByte(static_cast<uint8_t>(code));
    }
  }
  return out.PutByte('#');
}

}  // namespace vexa::textconv
