// The code point lookup shared by the Unicode-family encodings.
#include <algorithm>
#include <array>

#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {
namespace {

using LookupEntry = std::pair<uint16_t, uint8_t>;  // (code point, repertoire index)

// Pairs each UnicodeTable entry with its index and sorts by code point, so lookups can
// binary-search; equal code points keep the lower index first.
std::array<LookupEntry, kRepertoireSize> BuildLookup() {
  std::array<LookupEntry, kRepertoireSize> lookup{};
  for (int i = 0; i < kRepertoireSize; ++i) {
    lookup[i] = {UnicodeTable[i], static_cast<uint8_t>(i)};
  }
  std::sort(lookup.begin(), lookup.end());
  return lookup;
}

}  // namespace

CharCode LookUpCodePoint(uint16_t code_point) {
  static const std::array<LookupEntry, kRepertoireSize> lookup = BuildLookup();
  // Searching with index 0 lands on the first pair for this code point, which is the lowest index
  // if the table repeats it.
  auto it = std::lower_bound(lookup.begin(), lookup.end(), LookupEntry{code_point, 0});
  if (it != lookup.end() && it->first == code_point) return RepertoireCode(it->second);
  // A code point outside the table passes through as itself.
  return code_point;
}

uint16_t CodePointOf(CharCode code) {
  if (IsRepertoireCode(code)) return UnicodeTable[RepertoireIndex(code)];
  return static_cast<uint16_t>(code & 0xFFFF);
}

}  // namespace vexa::textconv
