// Windows code page 1258 (WINCP-1258): a letter is its toneless letter's byte followed by a
// combining tone byte. Both that decomposed form and the sixteen precomposed letters of the code
// page are read; the decomposed form is written. Byte FE is the dong sign U+20AB.
#pragma once

#include "textconv/engine/pair_map_encoding.h"

namespace vexa::textconv {

class Cp1258Encoding : public PairMapEncoding {
 public:
  Cp1258Encoding();

  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;

  // The written table and the table of read-only alternatives, both built from the code page.
  static PairTable WrittenValues();
  static PairTable AlternativeValues();
};

}  // namespace vexa::textconv
