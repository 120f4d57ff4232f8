// The engine's internal character code and the fixed repertoire of 213 characters that every
// encoding maps: 93 Vietnamese letter pairs (capital at the even index, small letter at the
// next odd index) followed by 27 typographic symbols.
#pragma once

#include <array>
#include <cstdint>

namespace vexa::textconv {

// One character inside the engine. 0..0xFFFF: a plain code (a character outside the
// repertoire); kRepertoireBase + i: repertoire character i; kSkipCode: a malformed or
// unrepresentable input unit that the conversion loop drops.
using CharCode = int32_t;

inline constexpr CharCode kRepertoireBase = 0x10000;
inline constexpr int kRepertoireSize = 213;
inline constexpr CharCode kSkipCode = -1;

// Letters occupy indexes 0..185; the symbols 186..212 have no case.
inline constexpr int kFirstSymbolIndex = 186;

// Forms of a vowel group, in repertoire order: bare, acute, grave, hook above, tilde, dot below.
inline constexpr int kVowelGroupSize = 12;

inline constexpr bool IsRepertoireCode(CharCode code) {
  return code >= kRepertoireBase && code < kRepertoireBase + kRepertoireSize;
}
inline constexpr int RepertoireIndex(CharCode code) {
  return code - kRepertoireBase;
}
inline constexpr CharCode RepertoireCode(int index) {
  return kRepertoireBase + index;
}

// The Unicode code point (precomposed form) of each repertoire index.
extern const std::array<uint16_t, kRepertoireSize> UnicodeTable;

// Each repertoire index mapped to the index of its base Latin letter without any mark, same
// case; bare letters and symbols map to themselves. Derived from UnicodeTable's layout.
extern const std::array<uint8_t, kRepertoireSize> StripTable;

// The first index of each of the twelve vowel groups A Â Ă E Ê I O Ô Ơ U Ư Y.
extern const std::array<uint8_t, 12> kVowelGroupStarts;

// Tone marks in repertoire order within a vowel group.
enum class Tone { kNone, kAcute, kGrave, kHookAbove, kTilde, kDotBelow };

// The tone mark of a repertoire character (kNone for consonants, bare vowels and symbols).
Tone ToneOf(int index);

// The index of the same letter without its tone mark (the index itself when it has none).
int WithoutTone(int index);

// The byte of a symbol (index 186..212) in Windows code page 1252, which the byte encodings
// share: 80, 82 to 8C, 8E, 91 to 9C, 9E and 9F in repertoire order.
uint8_t SymbolByte(int index);

// Transforms on one code; plain codes and kSkipCode pass unchanged, and so do the symbols.
CharCode ToUpperCase(CharCode code);
CharCode ToLowerCase(CharCode code);
CharCode StripMarks(CharCode code);

}  // namespace vexa::textconv
