// Encodings that write a letter as one byte, optionally followed by a mark byte: VNI, BKHCM2
// and VIETWARE-X. They keep no state between characters.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "textconv/engine/encoding.h"

namespace vexa::textconv {

// Values in repertoire order. A value up to 0xFF is one byte; a larger value is a pair whose
// low byte (the letter) is written first and whose high byte (the mark) second.
using PairTable = std::array<uint16_t, kRepertoireSize>;
extern const PairTable kVniValues;
extern const PairTable kBkhcm2Values;
extern const PairTable kVietwareXValues;

class PairMapEncoding : public Encoding {
 public:
  explicit PairMapEncoding(const PairTable& values);

  // A letter byte is read with the mark byte after it when the two form a pair of the table;
  // a mark byte on its own gives kSkipCode; a byte that stands for nothing gives its value.
  bool ReadChar(InByteStream& in, CharCode& code) override;
  // A pair is written letter byte first. A single value that is also a mark byte becomes '#'.
  // A plain code is written as its byte when it is at most 0xFF and the byte stands for nothing
  // or for the same character, else as '#'.
  bool WriteChar(OutByteStream& out, CharCode code) override;
  bool WritesCharsIndependently() const override { return true; }

 protected:
  // Makes `value` read as repertoire character `index`: a pair's mark byte is marked as such
  // (and replaces a single character there); a single byte keeps the first character given.
  void AddReadingValue(uint16_t value, int index);
  // Sorts the pair lookup; call after the last AddReadingValue.
  void SortPairs();

 private:
  static constexpr uint16_t kMarkByte = 0xFFFF;

  PairTable values_;
  // Per byte: 0 (stands for nothing), kMarkByte, or repertoire index + 1.
  std::array<uint16_t, 256> lead_map_{};
  // (value, index), sorted by value.
  std::vector<std::pair<uint16_t, uint8_t>> pairs_;
};

}  // namespace vexa::textconv
