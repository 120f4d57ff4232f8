// The interface of one named encoding: reading the bytes of one character into a CharCode and
// writing one CharCode as bytes. Input state and output state are kept apart, so one object can
// be the input and the output encoding of the same conversion.
#pragma once

#include "textconv/engine/byte_stream.h"
#include "textconv/engine/repertoire.h"

namespace vexa::textconv {

class Encoding {
 public:
  virtual ~Encoding() = default;

  // Resets the state used when reading; called once before each conversion.
  virtual void BeginInput() {}
  // Resets the state used when writing; called once before each conversion.
  virtual void BeginOutput() {}
  // Reads the bytes of one character and stores its code. False when the input ended before a
  // character could be read (`code` is then meaningless). Malformed input still gives true,
  // with kSkipCode or a plain code.
  virtual bool ReadChar(InByteStream& in, CharCode& code) = 0;
  // Writes one character. REQUIRES: code != kSkipCode. Characters the encoding cannot write
  // become a substitute byte. Gives the success of the last byte written.
  virtual bool WriteChar(OutByteStream& out, CharCode code) = 0;

  // True when ReadChar always consumes exactly one byte and gives a code that depends on that
  // byte alone. The conversion loop may then convert through a table of the 256 bytes.
  virtual bool ReadsOneBytePerChar() const { return false; }
  // True when the bytes WriteChar writes depend on the code alone, never on earlier characters.
  virtual bool WritesCharsIndependently() const { return false; }
};

}  // namespace vexa::textconv
