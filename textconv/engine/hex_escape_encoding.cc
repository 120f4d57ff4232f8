#include <cstdio>

#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {
namespace {

int HexDigitValue(uint8_t b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  return -1;
}

// Reads the rest of an escape after its backslash: "x" and one to four hexadecimal digits.
// Gives false, with the stream back where it was, when no digit follows the "x".
bool ReadEscape(InByteStream& in, uint16_t& code_point) {
  uint8_t b = 0;
  if (!in.PeekByte(b) || (b != 'x' && b != 'X')) return false;
  in.SetMark();
  in.GetByte(b);
  uint16_t value = 0;
  int digits = 0;
  while (digits < 4 && in.PeekByte(b) && HexDigitValue(b) >= 0) {
    in.GetByte(b);
    value = static_cast<uint16_t>(value << 4 | HexDigitValue(b));
    ++digits;
  }
  if (digits == 0) in.GoToMark();
  in.ClearMark();
  if (digits > 0) code_point = value;
  return digits > 0;
}

}  // namespace

bool HexEscapeEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t b = 0;
  if (!in.GetByte(b)) return false;
  uint16_t code_point = b;
  if (b == '\\') ReadEscape(in, code_point);
  code = LookUpCodePoint(code_point);
  return true;
}

bool HexEscapeEncoding::WriteChar(OutByteStream& out, CharCode code) {
  uint16_t v = CodePointOf(code);
  if (v < 0x100 && (HexDigitValue(static_cast<uint8_t>(v)) < 0 || !escapeWritten)) {
    out.PutByte(static_cast<uint8_t>(v));
  } else {
    char text[8];
    int length = std::snprintf(text, sizeof text, "\\x%X", static_cast<unsigned>(v));
    out.PutText(text, length);
    escapeWritten = true;
  }
  return out.IsGood();
}

}  // namespace vexa::textconv
