/*
 * Reads and writes UNI-COMP text as little-endian 16-bit words, where a toned letter is its
 * tone-free letter followed by a combining mark. Each repertoire index has one 32-bit key: the
 * mark in the high half and the letter in the low half. lookup_ holds these keys, plus every
 * precomposed value in UnicodeTable that differs from its key, sorted for binary search. So
 * ReadChar accepts both decomposed and precomposed input, while WriteChar writes only the
 * decomposed form.
 */
#include <algorithm>

#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {
namespace {

// The combining marks, in the order of Tone.
constexpr uint16_t kCombiningMarks[] = {0x0000, 0x0301, 0x0300, 0x0309, 0x0303, 0x0323};

}  // namespace

// With tone 0 the mark is 0, so the key equals the plain code point. A base letter at 0x0061 with
// mark 0x0301 gives 0x03010061.
uint32_t CombiningEncoding::ComposedValue(int index) {
  uint16_t first = UnicodeTable[WithoutTone(index)];
  uint16_t mark = kCombiningMarks[static_cast<int>(ToneOf(index))];
  return static_cast<uint32_t>(mark) << 16 | first;
}

// Both loops store the index as uint8_t.
CombiningEncoding::CombiningEncoding() {
  for (int i = 0; i < kRepertoireSize; ++i) {
    lookup_.emplace_back(ComposedValue(i), static_cast<uint8_t>(i));
  }
  for (int i = 0; i < kRepertoireSize; ++i) {
    if (UnicodeTable[i] != ComposedValue(i)) {
      lookup_.emplace_back(UnicodeTable[i], static_cast<uint8_t>(i));
    }
  }
  // Sorted so Find can use lower_bound.
  std::sort(lookup_.begin(), lookup_.end());
}

int CombiningEncoding::Find(uint32_t value) const {
  auto it = std::lower_bound(lookup_.begin(), lookup_.end(), std::make_pair(value, uint8_t{0}));
  return it != lookup_.end() && it->first == value ? it->second : -1;
}

bool CombiningEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint16_t unit = 0;
  if (!in.GetWord(unit)) return false;
  int index = Find(unit);
  // A word outside the repertoire passes through as its own code.
  if (index < 0) {
    code = unit;
    return true;
  }
  uint16_t next = 0;
  // A zero word is not tried, since its key would equal the letter alone.
  if (in.PeekWord(next) && next != 0) {
    int combined = Find(static_cast<uint32_t>(next) << 16 | unit);
    if (combined >= 0) {
      index = combined;
      // The mark is consumed only when the pair names a repertoire letter; otherwise it is left
      // for the next read.
      in.GetWord(next);
    }
  }
  code = RepertoireCode(index);
  return true;
}

bool CombiningEncoding::WriteChar(OutByteStream& out, CharCode code) {
  if (!IsRepertoireCode(code)) return out.PutWord(CodePointOf(code));
  uint32_t value = ComposedValue(RepertoireIndex(code));
  // A tone-free letter takes one word; any other letter takes two, the letter then the mark.
  if (value >> 16 == 0) return out.PutWord(static_cast<uint16_t>(value));
  out.PutWord(static_cast<uint16_t>(value & 0xFFFF));
  return out.PutWord(static_cast<uint16_t>(value >> 16));
}

}  // namespace vexa::textconv
