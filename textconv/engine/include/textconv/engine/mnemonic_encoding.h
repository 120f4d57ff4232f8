// VIQR (id 10): Vietnamese in plain ASCII, each letter its base letter followed by typed marks
// ("Vie^.t" for Việt), and UVIQR (id 11), which reads UTF-8 characters mixed into VIQR text and
// writes VIQR.
//
// Reading decides from context whether a mark character after a letter belongs to it: a tone
// joins a vowel, "." and "?" only as the first mark of a word; nothing joins inside a web or
// mail address (from a marker such as "://" or "@" to the next blank); "DD" at the start of a
// word is Đ; a backslash makes the next byte a plain character. Writing puts a backslash before
// a mark character that would otherwise be read as part of the letter before it.
#pragma once

#include <array>
#include <cstdint>

#include "textconv/engine/conversion_options.h"
#include "textconv/engine/encoding.h"
#include "textconv/engine/pattern_matcher.h"

namespace vexa::textconv {

class MnemonicEncoding : public Encoding {
 public:
  // The options and the pattern set belong to the registry and outlive this object.
  MnemonicEncoding(const ConversionOptions& options, AddressPatternSet& address_patterns);

  void BeginInput() override;
  void BeginOutput() override;
  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;

  // After a UTF-8 character in mixed text only unambiguous marks join, until one has joined.
  void SetStrictMarks() { strictMarks = true; }

  // The VIQR bytes of a repertoire character (one to three).
  std::string_view EntryOf(int index) const;

 private:
  struct Entry {
    uint8_t size = 0;
    char bytes[3] = {};
  };

  // How many to add to a letter's index when `mark_class` joins it; 0 when it does not join.
  int JoinedOffset(uint8_t letter, int mark_class) const;
  void FinishRead(CharCode code);
  bool WritePlain(OutByteStream& out, CharCode code);

  const ConversionOptions& options_;
  AddressPatternSet& address_patterns_;
  std::array<Entry, kRepertoireSize> table_;
  // Per byte: 256 + index for a byte that is a whole entry (letters, symbols), a mark's class,
  // or 0.
  std::array<uint16_t, 256> class_map_{};

  // Input state.
  bool afterNonLetter = true;
  bool wordHasMark = false;
  bool inAddress = false;
  bool strictMarks = false;
  // Output state.
  bool afterA = false;
  bool afterAEO = false;
  bool afterOU = false;
  bool toneAttaches = false;
};

// UVIQR (id 11): reads a character starting with a byte C0 to FD as UTF-8 and anything else as
// VIQR; writes VIQR. Works through the registry's shared VIQR and UTF-8 objects.
class MixedMnemonicEncoding : public Encoding {
 public:
  MixedMnemonicEncoding(MnemonicEncoding& mnemonic, Encoding& utf8)
      : mnemonic_(mnemonic), utf8_(utf8) {}

  void BeginInput() override;
  void BeginOutput() override;
  bool ReadChar(InByteStream& in, CharCode& code) override;
  bool WriteChar(OutByteStream& out, CharCode code) override;

 private:
  MnemonicEncoding& mnemonic_;
  Encoding& utf8_;
};

}  // namespace vexa::textconv
