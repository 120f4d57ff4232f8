#include "textconv/engine/unicode_encodings.h"

namespace vexa::textconv {
namespace {

bool IsContinuation(uint8_t b) {
  return (b & 0xC0) == 0x80;
}

// Takes the next byte when it is a continuation byte. Gives false at the end of the input;
// otherwise sets `valid` and adds the byte's six bits to `value` when it is one.
bool TakeContinuation(InByteStream& in, uint32_t& value, bool& valid) {
  uint8_t next = 0;
  if (!in.PeekByte(next)) return false;
  valid = IsContinuation(next);
  if (valid) {
    in.GetByte(next);
    value = value << 6 | (next & 0x3F);
  }
  return true;
}

}  // namespace

bool Utf8Encoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t lead = 0;
  if (!in.GetByte(lead)) return false;
  if (lead < 0x80) {
    code = LookUpCodePoint(lead);
    return true;
  }
  int continuations = 0;
  uint32_t value = 0;
  if (lead >= 0xC0 && lead <= 0xDF) {
    continuations = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    value = lead & 0x0F;
  } else {
    code = kSkipCode;  // a stray continuation byte, or a lead byte beyond 16 bits
    return true;
  }
  for (int k = 0; k < continuations; ++k) {
    bool valid = false;
    if (!TakeContinuation(in, value, valid)) return false;
    if (!valid) {
      code = kSkipCode;  // the byte that broke the sequence stays unread
      return true;
    }
  }
  code = LookUpCodePoint(static_cast<uint16_t>(value));
  return true;
}

bool Utf8Encoding::WriteChar(OutByteStream& out, CharCode code) {
  uint16_t v = CodePointOf(code);
  if (v < 0x80) return out.PutByte(static_cast<uint8_t>(v));
  if (v < 0x800) {
    out.PutByte(static_cast<uint8_t>(0xC0 | v >> 6));
    return out.PutByte(static_cast<uint8_t>(0x80 | (v & 0x3F)));
  }
  out.PutByte(static_cast<uint8_t>(0xE0 | v >> 12));
  out.PutByte(static_cast<uint8_t>(0x80 | ((v >> 6) & 0x3F)));
  return out.PutByte(static_cast<uint8_t>(0x80 | (v & 0x3F)));
}

}  // namespace vexa::textconv
