// The TCVN3/Unicode conversion table of ExcelLib and the two conversions over it.
//
// TCVN3 text is carried in UTF-16 strings with each TCVN3 byte as the character of the same
// code (byte B8 is U+00B8). The table pairs 134 TCVN3 codes (ABCChars) with 134 Unicode
// letters (UnicodeChars) by position: the lower-case letters first, then the upper-case ones,
// each half in the order a ă â e ê i o ô ơ u ư y đ, the five tones in the order acute, grave,
// hook above, tilde, dot below. TCVN3 reuses codes in the upper half, so each direction takes
// a character's first position in its search list: ABC2Unicode never yields an upper-case
// toned letter, and Unicode2ABC maps Á to the code of á and Ắ to the code of Ă. A test checks
// the table against the TCVN3 byte table of the conversion engine (textconv/engine).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vexa::runtime {

inline constexpr size_t kTcvn3TableSize = 134;

// The Unicode side of the table, UnicodeChars, as a string of 134 characters.
std::u16string UnicodeChars();

// The TCVN3 side of the table, ABCChars, as a string of 134 characters.
std::u16string AbcChars();

// Each character found in ABCChars is replaced by the letter at its first position;
// carriage returns, line feeds and every other character pass unchanged.
std::u16string Abc2Unicode(std::u16string_view text);

// Each character found in UnicodeChars is replaced by the code at its first position;
// everything else passes unchanged (decomposed text included).
std::u16string Unicode2Abc(std::u16string_view text);

}  // namespace vexa::runtime
