// Encodings that give every repertoire character one byte: TCVN3, VPS, VISCII, BKHCM1 and
// VIETWARE-F. They keep no state between characters.
#pragma once

#include <array>
#include <cstdint>

#include "textconv/engine/encoding.h"

namespace vexa::textconv {

// Byte tables in repertoire order; 0 means the encoding has no byte for that character.
using ByteTable = std::array<uint8_t, kRepertoireSize>;
extern const ByteTable kTcvn3Bytes;
extern const ByteTable kVpsBytes;
extern const ByteTable kVisciiBytes;
extern const ByteTable kBkhcm1Bytes;
extern const ByteTable kVietwareFBytes;

class ByteMapEncoding : public Encoding {
 public:
  // Builds the reading map. A byte shared by a capital and its small letter reads as the small
  // letter; a byte shared by a letter and a symbol reads as the letter; a byte shared by two
  // letters of different pairs reads as the later one.
  explicit ByteMapEncoding(const ByteTable& table);

  // A byte of a repertoire character reads as that character; any other byte as its own value.
  bool ReadChar(InByteStream& in, CharCode& code) override;
  // A character without a byte becomes '"' (for “ and ”), '.' (for …) or '#'. A plain code is
  // written as its byte when it is at most 0xFF and the byte stands for no repertoire character
  // or for the same character (a plain code 'x' is the letter x), else as '#'.
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool ReadsOneBytePerChar() const override { return true; }
  bool WritesCharsIndependently() const override { return true; }

  // The repertoire index + 1 that `byte` reads as, or 0 for a plain byte.
  int ReadingEntry(uint8_t byte) const { return reading_map_[byte]; }

 private:
  ByteTable table_;
  std::array<uint8_t, 256> reading_map_{};
};

// The byte written in place of a repertoire character that an encoding cannot represent.
uint8_t SubstituteByte(int index);

}  // namespace vexa::textconv
