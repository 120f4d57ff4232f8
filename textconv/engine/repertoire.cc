/*
 * Lays out the repertoire of precomposed letters and symbols as one indexed table, and derives a
 * letter's base, tone, toneless form and case partner from index arithmetic. Capitals sit at even
 * indexes with their small letter right after. Each vowel group holds the toneless pair followed
 * by one pair per tone, and ToneOf, WithoutTone and the case functions rely on that layout.
 * StripTable is computed at compile time from the same layout.
 */
#include "textconv/engine/repertoire.h"

namespace vexa::textconv {

// Capital then small letter for each form; rows as the repertoire groups them.
// clang-format off
constexpr std::array<uint16_t, kRepertoireSize> UnicodeTable = {
    /*   0 */ 0x0041, 0x0061, 0x00C1, 0x00E1, 0x00C0, 0x00E0, 0x1EA2, 0x1EA3, 0x00C3, 0x00E3, 0x1EA0, 0x1EA1,
    /*  12 */ 0x00C2, 0x00E2, 0x1EA4, 0x1EA5, 0x1EA6, 0x1EA7, 0x1EA8, 0x1EA9, 0x1EAA, 0x1EAB, 0x1EAC, 0x1EAD,
    /*  24 */ 0x0102, 0x0103, 0x1EAE, 0x1EAF, 0x1EB0, 0x1EB1, 0x1EB2, 0x1EB3, 0x1EB4, 0x1EB5, 0x1EB6, 0x1EB7,
    /*  36 */ 0x0042, 0x0062, 0x0043, 0x0063, 0x0044, 0x0064,
    /*  42 */ 0x0110, 0x0111,
    /*  44 */ 0x0045, 0x0065, 0x00C9, 0x00E9, 0x00C8, 0x00E8, 0x1EBA, 0x1EBB, 0x1EBC, 0x1EBD, 0x1EB8, 0x1EB9,
    /*  56 */ 0x00CA, 0x00EA, 0x1EBE, 0x1EBF, 0x1EC0, 0x1EC1, 0x1EC2, 0x1EC3, 0x1EC4, 0x1EC5, 0x1EC6, 0x1EC7,
    /*  68 */ 0x0046, 0x0066, 0x0047, 0x0067, 0x0048, 0x0068,
    /*  74 */ 0x0049, 0x0069, 0x00CD, 0x00ED, 0x00CC, 0x00EC, 0x1EC8, 0x1EC9, 0x0128, 0x0129, 0x1ECA, 0x1ECB,
    /*  86 */ 0x004A, 0x006A, 0x004B, 0x006B, 0x004C, 0x006C, 0x004D, 0x006D, 0x004E, 0x006E,
    /*  96 */ 0x004F, 0x006F, 0x00D3, 0x00F3, 0x00D2, 0x00F2, 0x1ECE, 0x1ECF, 0x00D5, 0x00F5, 0x1ECC, 0x1ECD,
    /* 108 */ 0x00D4, 0x00F4, 0x1ED0, 0x1ED1, 0x1ED2, 0x1ED3, 0x1ED4, 0x1ED5, 0x1ED6, 0x1ED7, 0x1ED8, 0x1ED9,
    /* 120 */ 0x01A0, 0x01A1, 0x1EDA, 0x1EDB, 0x1EDC, 0x1EDD, 0x1EDE, 0x1EDF, 0x1EE0, 0x1EE1, 0x1EE2, 0x1EE3,
    /* 132 */ 0x0050, 0x0070, 0x0051, 0x0071, 0x0052, 0x0072, 0x0053, 0x0073, 0x0054, 0x0074,
    /* 142 */ 0x0055, 0x0075, 0x00DA, 0x00FA, 0x00D9, 0x00F9, 0x1EE6, 0x1EE7, 0x0168, 0x0169, 0x1EE4, 0x1EE5,
    /* 154 */ 0x01AF, 0x01B0, 0x1EE8, 0x1EE9, 0x1EEA, 0x1EEB, 0x1EEC, 0x1EED, 0x1EEE, 0x1EEF, 0x1EF0, 0x1EF1,
    /* 166 */ 0x0056, 0x0076, 0x0057, 0x0077, 0x0058, 0x0078,
    /* 172 */ 0x0059, 0x0079, 0x00DD, 0x00FD, 0x1EF2, 0x1EF3, 0x1EF6, 0x1EF7, 0x1EF8, 0x1EF9, 0x1EF4, 0x1EF5,
    /* 184 */ 0x005A, 0x007A,
    // 186-212: symbols
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178,
};
// clang-format on

const std::array<uint8_t, 12> kVowelGroupStarts = {0,  12,  24,  44,  56,  74,
                                                   96, 108, 120, 142, 154, 172};

namespace {

constexpr bool IsAsciiLetter(uint16_t code_point) {
  return (code_point >= 'A' && code_point <= 'Z') || (code_point >= 'a' && code_point <= 'z');
}

// Every letter stands after its base Latin letter with no other plain letter in between (Â and
// Ă after the A group, Đ after D, Ơ after Ô after O, ...), so the base of a letter is the
// nearest plain ASCII letter at or before it, in the same case.
constexpr std::array<uint8_t, kRepertoireSize> BuildStripTable() {
  std::array<uint8_t, kRepertoireSize> table{};
  int base_capital = 0;
  for (int i = 0; i < kRepertoireSize; ++i) {
    // Symbols have no base and strip to themselves.
    if (i >= kFirstSymbolIndex) {
      table[i] = static_cast<uint8_t>(i);
      continue;
    }
    // At index 27 (ắ) the capital is 26, which is not an ASCII letter, so base_capital stays 0
    // ('A') and table[27] becomes 1 ('a').
    int capital = i & ~1;
    if (IsAsciiLetter(UnicodeTable[capital])) base_capital = capital;
    table[i] = static_cast<uint8_t>(base_capital + (i & 1));
  }
  return table;
}

}  // namespace

constexpr std::array<uint8_t, kRepertoireSize> StripTable = BuildStripTable();

namespace {

// The first index of the vowel group holding `index`, or -1.
int VowelGroupStart(int index) {
  // Indexes outside every group, consonants and symbols, give -1.
  for (int start : kVowelGroupStarts) {
    if (index >= start && index < start + kVowelGroupSize) return start;
  }
  return -1;
}

}  // namespace

Tone ToneOf(int index) {
  int start = VowelGroupStart(index);
  if (start < 0) return Tone::kNone;
  // Index 131 (ợ) lies in the group at 120, so its tone is (131 - 120) / 2 = 5; the toneless pair
  // gives 0.
  return static_cast<Tone>((index - start) / 2);
}

int WithoutTone(int index) {
  int start = VowelGroupStart(index);
  // Keeps the case bit: 131 (ợ) gives 121 (ơ); letters outside a group are already toneless.
  return start < 0 ? index : start + (index & 1);
}

uint8_t SymbolByte(int index) {
  static constexpr std::array<uint8_t, kRepertoireSize - kFirstSymbolIndex> kSymbolBytes = {
      0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8E, 0x91,
      0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9E, 0x9F};
  // Valid only from kFirstSymbolIndex on; each symbol takes the byte at its position in the table.
  return kSymbolBytes[index - kFirstSymbolIndex];
}

CharCode ToUpperCase(CharCode code) {
  if (!IsRepertoireCode(code)) return code;
  int index = RepertoireIndex(code);
  // Only letters have case pairs: an odd letter index is a small letter whose capital sits one
  // index back, and symbols keep their code.
  return (index < kFirstSymbolIndex && (index & 1) != 0) ? code - 1 : code;
}

CharCode ToLowerCase(CharCode code) {
  if (!IsRepertoireCode(code)) return code;
  int index = RepertoireIndex(code);
  return (index < kFirstSymbolIndex && (index & 1) == 0) ? code + 1 : code;
}

CharCode StripMarks(CharCode code) {
  if (!IsRepertoireCode(code)) return code;
  // Case is kept: ắ strips to a, Ắ to A.
  return RepertoireCode(StripTable[RepertoireIndex(code)]);
}

}  // namespace vexa::textconv
