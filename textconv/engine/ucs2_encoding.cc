/*
 * Reads and writes each character as one 16-bit unit, converting code point and CharCode through
 * the shared lookup.
 */
#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {

bool Ucs2Encoding::ReadChar(InByteStream& in, CharCode& code) {
  uint16_t unit = 0;
  if (!in.GetWord(unit)) return false;
  code = LookUpCodePoint(unit);
  return true;
}

bool Ucs2Encoding::WriteChar(OutByteStream& out, CharCode code) {
  return out.PutWord(CodePointOf(code));
}

}  // namespace vexa::textconv
