/*
 * Reads and writes text that spells each Vietnamese letter as its ASCII base letter followed by
 * ASCII mark bytes. The constructor builds each character's spelling and a per-byte class map.
 * ReadChar uses the map to join a letter byte with the marks after it, adding each mark's index
 * offset. WriteChar spells codes and remembers what the last letter could still join, so
 * WritePlain can escape a following mark with a backslash. BeginInput and BeginOutput reset this
 * state before each run; MixedMnemonicEncoding reads UTF-8 sequences through a UTF-8 reader and
 * everything else here.
 */
#include "textconv/engine/mnemonic_encoding.h"

#include <string_view>

namespace vexa::textconv {
namespace {

// Mark classes: a tone's class is the offset from a vowel's index to the same vowel with that
// tone; a modifier's class is the offset to the modified letter (horn: 12 after U, 24 after O).
constexpr int kAcute = 2;
constexpr int kGrave = 4;
constexpr int kHookAbove = 6;
constexpr int kTilde = 8;
constexpr int kDotBelow = 10;
constexpr int kCircumflex = 12;
constexpr int kBreve = 24;
constexpr int kHorn = 26;
// Entry classes are 256 plus a repertoire index, which keeps them above every mark class.
constexpr int kFirstEntryClass = 256;

struct Mark {
  char byte;
  int mark_class;
};
constexpr Mark kMarks[] = {{'\'', kAcute}, {'`', kGrave},    {'?', kHookAbove},
                           {'~', kTilde},  {'.', kDotBelow}, {'^', kCircumflex},
                           {'(', kBreve},  {'+', kHorn},     {'*', kHorn}};

// The tone characters, in the order of Tone.
constexpr char kToneBytes[] = {0, '\'', '`', '?', '~', '.'};

bool IsTone(int mark_class) {
  return mark_class >= 1 && mark_class <= kDotBelow;
}

uint8_t Upper(uint8_t b) {
  return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
}

bool IsVowel(uint8_t b) {
  uint8_t c = Upper(b);
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

bool IsModifierByte(char b) {
  return b == '^' || b == '(' || b == '+' || b == '*';
}

// The modifier typed after the base letter of a toneless letter, or 0.
char ModifierOf(uint16_t code_point) {
  switch (code_point) {
    case 0x00C2:
    case 0x00E2:
    case 0x00CA:
    case 0x00EA:
    case 0x00D4:
    case 0x00F4:
      return '^';
    case 0x0102:
    case 0x0103:
      return '(';
    case 0x01A0:
    case 0x01A1:
    case 0x01AF:
    case 0x01B0:
      return '+';
    default:
      return 0;
  }
}

}  // namespace

// Spells each character: a symbol as its single byte; a letter as its base letter, doubled for Đ
// and đ, then its toneless form's modifier, then its tone byte. For Ấ at index 14, StripTable
// gives 'A', WithoutTone gives 12 (Â), whose modifier is '^', and ToneOf gives 1, the acute, so
// the entry is "A^'".
MnemonicEncoding::MnemonicEncoding(const ConversionOptions& options,
                                   AddressPatternSet& address_patterns)
    : options_(options), address_patterns_(address_patterns) {
  for (int i = 0; i < kRepertoireSize; ++i) {
    Entry& entry = table_[i];
    if (i >= kFirstSymbolIndex) {
      entry.bytes[entry.size++] = static_cast<char>(SymbolByte(i));
    } else {
      uint16_t toneless = UnicodeTable[WithoutTone(i)];
      char base = static_cast<char>(UnicodeTable[StripTable[i]]);
      entry.bytes[entry.size++] = base;
      if (toneless == 0x0110 || toneless == 0x0111) entry.bytes[entry.size++] = base;  // DD, dd
      if (char modifier = ModifierOf(toneless)) entry.bytes[entry.size++] = modifier;
      if (char tone = kToneBytes[static_cast<int>(ToneOf(i))]) entry.bytes[entry.size++] = tone;
    }
    if (entry.size == 1) {
      class_map_[static_cast<uint8_t>(entry.bytes[0])] =
          static_cast<uint16_t>(kFirstEntryClass + i);
    }
  }
  for (const Mark& mark : kMarks) {
    class_map_[static_cast<uint8_t>(mark.byte)] = static_cast<uint16_t>(mark.mark_class);
  }
}

std::string_view MnemonicEncoding::EntryOf(int index) const {
  return {table_[index].bytes, table_[index].size};
}

void MnemonicEncoding::BeginInput() {
  afterNonLetter = true;
  wordHasMark = false;
  inAddress = false;
  strictMarks = false;
  if (options_.keepAddresses) address_patterns_.Reset();
}

void MnemonicEncoding::BeginOutput() {
  afterA = false;
  afterAEO = false;
  afterOU = false;
  toneAttaches = false;
}

int MnemonicEncoding::JoinedOffset(uint8_t letter, int mark_class) const {
  uint8_t c = Upper(letter);
  bool modifier_fits = (mark_class == kCircumflex && (c == 'A' || c == 'E' || c == 'O')) ||
                       (mark_class == kBreve && c == 'A') ||
                       (mark_class == kHorn && (c == 'O' || c == 'U'));
  bool tone_fits;
  // Strict mode is set by MixedMnemonicEncoding after a UTF-8 character, and in it '?' and '.'
  // never count as tones.
  if (strictMarks) {
    tone_fits = mark_class == kAcute || mark_class == kGrave || mark_class == kTilde;
  } else {
    // "?" and "." after a vowel are tones only as the first mark of a word.
    tone_fits = IsTone(mark_class) &&
                (!wordHasMark || (mark_class != kHookAbove && mark_class != kDotBelow));
  }
  if (!(IsVowel(letter) && tone_fits) && !modifier_fits) return 0;
  // Breve and horn lead to different groups depending on the letter: a (1) to ă (25) and o (97) to
  // ơ (121) are 24 on, while u (143) to ư (155) is only 12 on.
  if (mark_class == kBreve || mark_class == kHorn) return c == 'U' ? kCircumflex : kBreve;
  return mark_class;
}

bool MnemonicEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t b = 0;
  if (!in.GetByte(b)) return false;
  int k = class_map_[b];
  // From the byte that completes an address pattern until the next whitespace byte, letters take
  // no marks and DD stays two letters.
  if (options_.keepAddresses && address_patterns_.Feed(b) >= 0) inAddress = true;
  if (inAddress && (b == ' ' || b == '\t' || b == '\r' || b == '\n')) inAddress = false;
  if (b == '\\') {
    // The next byte as itself; a backslash at the very end of the input stays a backslash.
    uint8_t escaped = 0;
    code = in.GetByte(escaped) ? CharCode{escaped} : CharCode{'\\'};
    FinishRead(code);
    return true;
  }
  if (k < kFirstEntryClass) {
    code = b;
    FinishRead(code);
    return true;
  }
  code = RepertoireCode(k - kFirstEntryClass);
  uint8_t next = 0;
  if (!inAddress && in.PeekByte(next)) {
    // DD joins only at the start of a word and takes the first D's case; "ADD" stays A, D, D
    // because afterNonLetter is false after the A.
    if (afterNonLetter && Upper(b) == 'D' && Upper(next) == 'D') {
      in.GetByte(next);
      code += 2;  // DD, Dd: Đ; dd, dD: đ
    } else if (int offset = JoinedOffset(b, class_map_[next])) {
      int mark_class = class_map_[next];
      if (strictMarks) strictMarks = false;
      wordHasMark = true;
      in.GetByte(next);
      code += offset;
      // A modifier may take one tone after it.
      if (!IsTone(mark_class) && in.PeekByte(next) && IsTone(class_map_[next])) {
        in.GetByte(next);
        code += class_map_[next];
      }
    }
  }
  FinishRead(code);
  return true;
}

void MnemonicEncoding::FinishRead(CharCode code) {
  // Symbols keep a word going too; only a plain code ends it, which lets '?' and '.' be tones
  // again in the next word.
  afterNonLetter = !IsRepertoireCode(code);
  if (afterNonLetter) wordHasMark = false;
}

bool MnemonicEncoding::WriteChar(OutByteStream& out, CharCode code) {
  if (!IsRepertoireCode(code)) return WritePlain(out, code);
  int index = RepertoireIndex(code);
  const Entry& entry = table_[index];
  bool ok = out.PutBytes(reinterpret_cast<const uint8_t*>(entry.bytes), entry.size);
  auto first = static_cast<uint8_t>(entry.bytes[0]);
  bool single_letter = entry.size == 1 && index < kFirstSymbolIndex;
  // True when a tone byte written next would join: after a plain vowel, or after a two-byte
  // spelling ending in a modifier such as "a^". A toned spelling like "a'" takes no second tone,
  // so it leaves this false.
  toneAttaches =
      (single_letter && IsVowel(first)) || (entry.size == 2 && IsModifierByte(entry.bytes[1]));
  uint8_t c = Upper(first);
  afterA = single_letter && c == 'A';
  afterAEO = single_letter && (c == 'A' || c == 'E' || c == 'O');
  afterOU = single_letter && (c == 'O' || c == 'U');
  return ok;
}

bool MnemonicEncoding::WritePlain(OutByteStream& out, CharCode code) {
  if (code < 0 || code > 0xFF) {
    BeginOutput();
    return out.PutByte('#');
  }
  int k = class_map_[code];
  // A plain letter (from an escape) is written as the letter, so marks after it are escaped.
  if (k >= kFirstEntryClass) return WriteChar(out, RepertoireCode(k - kFirstEntryClass));
  if (!options_.suppressEscapes) {
    // Escapes a mark that the reader could join to the last letter, so 'a' followed by a plain '^'
    // is written as a, backslash, ^. A backslash is escaped too, so it reads back as itself.
    bool escape = code == '\\' || (IsTone(k) && toneAttaches) || (code == '^' && afterAEO) ||
                  (code == '(' && afterA) || ((code == '+' || code == '*') && afterOU);
    if (escape) out.PutByte('\\');
  }
  BeginOutput();
  return out.PutByte(static_cast<uint8_t>(code));
}

void MixedMnemonicEncoding::BeginInput() {
  utf8_.BeginInput();
  mnemonic_.BeginInput();
}

void MixedMnemonicEncoding::BeginOutput() {
  utf8_.BeginOutput();
  mnemonic_.BeginOutput();
}

bool MixedMnemonicEncoding::ReadChar(InByteStream& in, CharCode& code) {
  uint8_t next = 0;
  if (!in.PeekByte(next)) return false;
  if (next >= 0xC0 && next <= 0xFD) {
    // The mnemonic side restarts as at a word start and in strict mode, so until some mark joins,
    // '?' or '.' after a later letter stays punctuation.
    mnemonic_.BeginInput();
    mnemonic_.SetStrictMarks();
    return utf8_.ReadChar(in, code);
  }
  return mnemonic_.ReadChar(in, code);
}

bool MixedMnemonicEncoding::WriteChar(OutByteStream& out, CharCode code) {
  return mnemonic_.WriteChar(out, code);
}

}  // namespace vexa::textconv
