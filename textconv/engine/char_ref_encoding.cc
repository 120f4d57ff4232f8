#include <cstdio>

#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {
namespace {

int DigitValue(uint8_t b, int base) {
  int value = -1;
  if (b >= '0' && b <= '9') value = b - '0';
  if (b >= 'a' && b <= 'f') value = b - 'a' + 10;
  if (b >= 'A' && b <= 'F') value = b - 'A' + 10;
  return value < base ? value : -1;
}

// Reads the rest of a reference after its "&": "#", an optional "x", the digits and ";".
// Gives false, with the stream back where it was, when they do not form a reference to a
// 16-bit code point.
bool ReadReference(InByteStream& in, uint16_t& code_point) {
  uint8_t b = 0;
  if (!in.PeekByte(b) || b != '#') return false;
  in.SetMark();
  in.GetByte(b);
  int base = 10;
  int max_digits = 5;
  if (in.PeekByte(b) && (b == 'x' || b == 'X')) {
    in.GetByte(b);
    base = 16;
    max_digits = 4;
  }
  uint32_t value = 0;
  int digits = 0;
  while (digits < max_digits && in.PeekByte(b) && DigitValue(b, base) >= 0) {
    in.GetByte(b);
    value = value * base + DigitValue(b, base);
    ++digits;
  }
  bool complete = digits > 0 && value <= 0xFFFF && in.PeekByte(b) && b == ';';
  if (complete) {
    in.GetByte(b);
    code_point = static_cast<uint16_t>(value);
  } else {
    in.GoToMark();
  }
  in.ClearMark();
  return complete;
}

bool WriteReference(OutByteStream& out, CharCode code, const char* format) {
  uint16_t v = CodePointOf(code);
  if (v < 0x80) return out.PutByte(static_cast<uint8_t>(v));
  char text[16];
  int length = std::snprintf(text, sizeof text, format, static_cast<unsigned>(v));
  return out.PutText(text, length);
}

}  // namespace

bool CharRefEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t b = 0;
  if (!in.GetByte(b)) return false;
  uint16_t code_point = b;
  if (b == '&') ReadReference(in, code_point);
  code = LookUpCodePoint(code_point);
  return true;
}

bool DecimalRefEncoding::WriteChar(OutByteStream& out, CharCode code) {
  return WriteReference(out, code, "&#%u;");
}

bool HexRefEncoding::WriteChar(OutByteStream& out, CharCode code) {
  return WriteReference(out, code, "&#x%X;");
}

}  // namespace vexa::textconv
