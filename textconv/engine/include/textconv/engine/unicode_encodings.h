// Encodings that carry text as 16-bit Unicode code points in different byte forms: UNICODE
// (16-bit little-endian units), UTF-8, decimal and hexadecimal character references (NCR-DEC,
// NCR-HEX), UNI-COMP (16-bit units with separate combining tone marks) and the backslash-x
// escape form (id 6). A code point found in the repertoire reads as that repertoire character,
// any other as a plain code; a plain code is written as the code point of its low 16 bits.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "textconv/engine/encoding.h"

namespace vexa::textconv {

// The repertoire character with this code point (precomposed form), or the plain code.
CharCode LookUpCodePoint(uint16_t code_point);

// The code point a code is written as: UnicodeTable for a repertoire character, the low 16 bits
// of a plain code.
uint16_t CodePointOf(CharCode code);

// UNICODE (id 0). A byte-order mark in the input is a plain code like any other; an odd last
// byte is ignored.
class Ucs2Encoding : public Encoding {
 public:
  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool WritesCharsIndependently() const override { return true; }
};

// UTF-8 (id 1), for code points up to U+FFFF. A malformed lead byte gives kSkipCode (a 4-byte
// sequence so disappears byte by byte); the end of the input inside a sequence ends reading.
// Overlong forms and surrogates are taken as computed. No byte-order mark is written.
class Utf8Encoding : public Encoding {
 public:
  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool WritesCharsIndependently() const override { return true; }
};

// Reading of NCR-DEC and NCR-HEX alike: "&#" decimal digits (up to 5) ";" or "&#x" hexadecimal
// digits (up to 4) ";" is one character; everything else is itself. A reference that is not
// completed by ";", has no digits, or names a code point above U+FFFF comes through unchanged
// as its characters.
class CharRefEncoding : public Encoding {
 public:
  bool ReadChar(InByteStream& in, CharCode& code) override;
};

// NCR-DEC (id 2): code points from 0x80 written as "&#" decimal ";".
class DecimalRefEncoding : public CharRefEncoding {
 public:
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool WritesCharsIndependently() const override { return true; }
};

// NCR-HEX (id 3): code points from 0x80 written as "&#x" capital hexadecimal ";".
class HexRefEncoding : public CharRefEncoding {
 public:
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool WritesCharsIndependently() const override { return true; }
};

// UNI-COMP (id 4): a toned letter is its toneless letter's unit followed by the combining tone
// mark. Reads that pair, and also the precomposed letter, as one character.
class CombiningEncoding : public Encoding {
 public:
  CombiningEncoding();
  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool WritesCharsIndependently() const override { return true; }

  // Low 16 bits: the first unit; high 16 bits: the combining mark after it, or 0.
  static uint32_t ComposedValue(int index);

 private:
  // Repertoire index of a 32-bit value (first unit, combining mark), or -1.
  int Find(uint32_t value) const;

  // (value, index) sorted by value: the 213 composed values and the precomposed code points
  // of the 120 toned letters.
  std::vector<std::pair<uint32_t, uint8_t>> lookup_;
};

// The escape form (id 6, no name): "\x" and up to four hexadecimal digits is one character.
// Code points below 0x100 are written as one byte, others as "\x" and capital hexadecimal
// digits; once an escape has been written in a conversion, every later hexadecimal digit
// character is escaped too, so that it cannot run on into the escape before it. "\x" without a
// digit comes through unchanged.
class HexEscapeEncoding : public Encoding {
 public:
  void BeginInput() override { escapeWritten = false; }
  void BeginOutput() override { escapeWritten = false; }
  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;

 private:
  bool escapeWritten = false;
};

}  // namespace vexa::textconv
