/*
 * Handles an encoding in which each character is either one byte or a base byte followed by a mark
 * byte, taken from a 16-bit value per character with the first byte in the low half. lead_map_
 * records for each byte whether it is free, a mark byte or a character's own byte. The sorted
 * pairs_ list is searched for two-byte values.
 */
#include "textconv/engine/pair_map_encoding.h"

#include <algorithm>

namespace vexa::textconv {

PairMapEncoding::PairMapEncoding(const PairTable& values) : values_(values) {
  pairs_.reserve(2 * kRepertoireSize);
  for (int i = 0; i < kRepertoireSize; ++i) AddReadingValue(values_[i], i);
  SortPairs();
}

// The index is stored plus one so that 0 means free. The first index to claim a byte keeps it, and
// a pair's second byte becomes kMarkByte whatever order the values arrive in.
void PairMapEncoding::AddReadingValue(uint16_t value, int index) {
  if (value > 0xFF) {
    lead_map_[value >> 8] = kMarkByte;
  } else if (lead_map_[value] == 0) {
    lead_map_[value] = static_cast<uint16_t>(index + 1);
  }
  pairs_.emplace_back(value, static_cast<uint8_t>(index));
}

void PairMapEncoding::SortPairs() {
  std::stable_sort(pairs_.begin(), pairs_.end());
}

bool PairMapEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t b = 0;
  if (!in.GetByte(b)) return false;
  uint16_t entry = lead_map_[b];
  if (entry == 0) {
    code = b;
    return true;
  }
  if (entry == kMarkByte) {
    code = kSkipCode;
    return true;
  }
  code = RepertoireCode(entry - 1);
  uint8_t next = 0;
  // A zero next byte is excluded because it would make the pair equal the single value b.
  if (in.PeekByte(next) && next != 0) {
    uint16_t pair = static_cast<uint16_t>(next << 8 | b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(pair, uint8_t{0}));
    if (it != pairs_.end() && it->first == pair) {
      code = RepertoireCode(it->second);
      in.GetByte(next);
    }
  }
  return true;
}

bool PairMapEncoding::WriteChar(OutByteStream& out, CharCode code) {
  if (IsRepertoireCode(code)) {
    uint16_t value = values_[RepertoireIndex(code)];
    if (value > 0xFF) {
      out.PutByte(static_cast<uint8_t>(value & 0xFF));
      return out.PutByte(static_cast<uint8_t>(value >> 8));
    }
    // A byte taken as a mark cannot stand alone on reading, so '#' is written instead.
    return out.PutByte(lead_map_[value] == kMarkByte ? '#' : static_cast<uint8_t>(value));
  }
  if (code >= 0 && code <= 0xFF) {
    uint16_t entry = lead_map_[code];
    // The byte is free, or it stands for this very character (a plain ASCII letter).
    if (entry == 0 || (entry != kMarkByte && UnicodeTable[entry - 1] == code)) {
      return out.PutByte(static_cast<uint8_t>(code));
    }
  }
  return out.PutByte('#');
}

}  // namespace vexa::textconv
