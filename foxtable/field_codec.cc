/*
 * Converts between the raw bytes of DBF record fields and operands, in both directions, for each
 * field type the header declares. ReadField decodes a field at its offset after checking its null
 * bit in the null-flags field, and WriteField encodes an operand back, setting or clearing that
 * bit before it writes the field's bytes. N and F numbers are ASCII text, I, Y, B and T values are
 * little-endian binary, D dates are YYYYMMDD text, and memo fields hold only a block number into
 * the table's memo file. BlankRecord gives every field its empty value in these same encodings.
 */
#include "field_codec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foxtable/error.h"

namespace vexa::foxtable {
namespace {

constexpr int32_t kMsPerDay = 86400000;

// Bit `bit` of the null-flags field, counted from the low bit of its first byte: bit 10 is bit 2
// of the second byte. A negative bit (the field has no flag) or a table without a null-flags field
// reads as unset.
bool FlagBit(const DbfHeader& header, int bit, const char* record) {
  if (bit < 0 || header.null_flags_field < 0) return false;
  const FieldInfo& flags = header.fields[header.null_flags_field];
  return (uint8_t(record[flags.offset + bit / 8]) >> (bit % 8)) & 1;
}

// Sets or clears the same bit FlagBit reads, and does nothing under the same two conditions.
void SetFlagBit(const DbfHeader& header, int bit, bool on, std::string* record) {
  if (bit < 0 || header.null_flags_field < 0) return;
  const FieldInfo& flags = header.fields[header.null_flags_field];
  char& byte = (*record)[flags.offset + bit / 8];
  byte = on ? char(byte | (1 << (bit % 8))) : char(byte & ~(1 << (bit % 8)));
}

// Assembles from the last byte down, so p[0] ends up as the least significant byte.
int64_t ReadLe64(const char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | uint8_t(p[i]);
  return int64_t(v);
}

void WriteLe64(uint64_t v, char* p) {
  for (int i = 0; i < 8; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// Plain decimal text: an optional sign, digits, an optional point and digits, blanks around.
// Up to 15 significant digits the quotient of two exact doubles is the correctly rounded
// value, as strtod would give it; longer numbers go through strtod.
bool ParsePlainDecimal(std::string_view text, double* value) {
  // Exact powers of ten up to 1e15; at most 15 digits are accepted, so `decimals` never exceeds 15
  // and the index stays in range.
  static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      // A sixteenth digit hands the text to strtod, because up to 15 digits the mantissa is an
      // exact double and beyond that it might not be.
      if (++digits > 15) return false;
      mantissa = mantissa * 10 + (c - '0');
      // Counts the digits after the point: "12.50" gives mantissa 1250 and decimals 2, so the
      // value is 1250 / 100 = 12.5.
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // Any other character, including a second point, a blank or an exponent, leaves the text to
      // strtod.
      return false;
    }
  }
  // A lone sign or point has no digits and also goes to strtod.
  if (digits == 0) return false;
  *value = double(mantissa) / kPowers[decimals];
  if (negative) *value = -*value;
  return true;
}

Operand ReadNumeric(std::string_view bytes) {
  size_t first = bytes.find_first_not_of(' ');
  Operand o;
  if (first == std::string_view::npos) {
    o.kind = ValueKind::kNumber;  // a blank number is 0, as FoxPro reads it
    return o;
  }
  // Trims blanks on both sides, since numbers are stored right-aligned with leading blanks.
  std::string_view text = bytes.substr(first, bytes.find_last_not_of(' ') + 1 - first);
  double v;
  if (!ParsePlainDecimal(text, &v)) {
    char buf[32];
    // Text too long to copy with its terminating zero yields the default operand, which the header
    // describes as null.
    if (text.size() >= sizeof buf) return o;
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    v = std::strtod(buf, &end);
    if (end != buf + text.size()) return o;  // overflow stars or garbage: no number
  }
  o.kind = ValueKind::kNumber;
  o.number = v;
  return o;
}

Operand ReadDate(std::string_view bytes) {
  Operand o;
  o.kind = ValueKind::kDate;
  if (bytes.find_first_not_of(' ') == std::string_view::npos) return o;  // empty date
  int y = 0, m = 0, d = 0;
  // A non-digit anywhere in the eight bytes makes the date null rather than an error; ReadField
  // always passes exactly eight bytes.
  for (int i = 0; i < 8; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9') return Operand();
  }
  std::sscanf(std::string(bytes).c_str(), "%4d%2d%2d", &y, &m, &d);
  // Only the month and day ranges are checked before JulianDay turns the parts into the day number
  // kept in the operand.
  if (m < 1 || m > 12 || d < 1 || d > 31) return Operand();
  o.day = JulianDay(y, m, d);
  return o;
}

// A memo pointer is either four binary bytes or decimal text, such as the ten bytes "        37"
// giving block 37. strtoul skips the leading blanks, and a blank pointer reads as 0. The zeroed
// buffer keeps the copy terminated for pointers shorter than sixteen bytes.
uint32_t MemoBlock(const FieldInfo& field, const char* p) {
  if (field.length == 4) return ReadLe32(p);
  char buf[16] = {};
  std::memcpy(buf, p, field.length);
  return uint32_t(std::strtoul(buf, nullptr, 10));
}

// Throws for a value whose kind the field cannot store, naming the kind through kKinds, which is
// indexed by the numeric value of the kind.
[[noreturn]] void Mismatch(const FieldInfo& field, const Operand& value) {
  static const char* kKinds[] = {"null",     "text", "binary",   "integer", "number",
                                 "currency", "date", "datetime", "logical"};
  throw Error(ErrorCode::kTypeMismatch, std::string("Data type mismatch: a ") +
                                            kKinds[int(value.kind)] + " value for " +
                                            TypeName(field.type) + " field " + field.name);
}

// `shown` completes the sentence "Value ... does not fit", so callers pass either the formatted
// value or a phrase such as "of 300 bytes".
[[noreturn]] void TooLarge(const FieldInfo& field, const std::string& shown) {
  throw Error(ErrorCode::kValueTooLarge, "Value " + shown + " does not fit field " + field.name +
                                             " (" + TypeName(field.type) + ", " +
                                             std::to_string(field.length) + " bytes)");
}

// The empty value of a field: zero bytes for the binary types, blanks for text, number and date
// fields, and for memo pointers zeros when the pointer is four binary bytes and blanks when it is
// text.
void Blank(const FieldInfo& field, std::string* record) {
  char fill = ' ';
  switch (field.type) {
    case 'I':
    case 'T':
    case 'Y':
    case 'B':
    case 'Q':
    case '0':
      fill = '\0';
      break;
    case 'M':
    case 'G':
    case 'W':
      fill = field.length == 4 ? '\0' : ' ';
      break;
    default:
      break;
  }
  std::memset(&(*record)[field.offset], fill, field.length);
}

// Varchar ('V', blank-padded) and varbinary ('Q', zero-padded) store a shorter value's length in
// the last byte and set the field's length flag, while a value that fills the field clears the
// flag and keeps its last byte as data. For a 10-byte field, "abc" leaves byte 9 holding 3, which
// ReadField uses to cut the value back to three bytes. WriteField has already checked that the
// text fits.
void WriteText(const DbfHeader& header, const FieldInfo& field, std::string_view text,
               std::string* record) {
  char* p = &(*record)[field.offset];
  if (field.type == 'V' || field.type == 'Q') {
    char pad = field.type == 'V' ? ' ' : '\0';
    std::memset(p, pad, field.length);
    std::memcpy(p, text.data(), text.size());
    bool short_value = text.size() < field.length;
    if (short_value) p[field.length - 1] = char(text.size());
    SetFlagBit(header, field.varlength_bit, short_value, record);
    return;
  }
  std::memset(p, ' ', field.length);
  std::memcpy(p, text.data(), text.size());
}

// The number with the field's decimals, halves rounded away from zero as FoxPro rounds.
std::string FormatNumber(const FieldInfo& field, double v) {
  // Infinity and NaN are refused before scaling, because the integer conversion below has no
  // defined result for them.
  if (!std::isfinite(v)) TooLarge(field, "that is not a finite number");
  const int decimals = std::min<int>(field.decimals, 18);  // a header allows no more
  // Rounds once at the field's precision, so the digits need no further rounding: -0.05 with two
  // decimals scales to -5, and the integer path prints "-0" and then ".05".
  double scaled = std::round(v * std::pow(10.0, decimals));
  std::string text;
  // Below 9e15 the scaled value is an exact integer in a double, so integer division by the power
  // of ten splits the whole and fractional digits with no floating-point error. Larger magnitudes
  // use printf formatting, and its 400-byte buffer holds the 309 integer digits of the largest
  // doubles plus up to 18 decimals.
  if (std::fabs(scaled) < 9e15) {
    int64_t units = int64_t(scaled);
    uint64_t magnitude = units < 0 ? uint64_t(-units) : uint64_t(units);
    uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    text = (units < 0 ? "-" : "") + std::to_string(magnitude / divisor);
    if (decimals > 0) {
      std::string fraction = std::to_string(magnitude % divisor);
      // Pads the fraction with leading zeros to exactly `decimals` digits.
      text += "." + std::string(size_t(decimals) - fraction.size(), '0') + fraction;
    }
  } else {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    text = buf;
  }
  // The length limit covers the whole text, sign and point included; WriteNumberLike right-aligns
  // the result in the field.
  if (text.size() > field.length) TooLarge(field, text);
  return text;
}

// Currency is stored as a 64-bit integer counting ten-thousandths: integer 3 becomes 30000, and
// 1.23456 rounds to 12346. Integers are scaled exactly with an overflow check; other numbers go
// through a double, and the 9.2e18 bound keeps the cast below INT64_MAX and also rejects NaN,
// which fails every comparison.
int64_t ToScaledCurrency(const FieldInfo& field, const Operand& value) {
  if (value.kind == ValueKind::kCurrency) return value.integer;
  if (value.kind == ValueKind::kInteger) {
    if (value.integer > INT64_MAX / 10000 || value.integer < INT64_MIN / 10000) {
      TooLarge(field, std::to_string(value.integer));
    }
    return value.integer * 10000;
  }
  double scaled = std::round(value.number * 10000.0);
  if (!(std::fabs(scaled) < 9.2e18)) TooLarge(field, std::to_string(value.number));
  return int64_t(scaled);
}

void WriteNumberLike(const FieldInfo& field, const Operand& value, char* p) {
  if (!value.is_numeric()) Mismatch(field, value);
  switch (field.type) {
    case 'N':
    case 'F': {
      // An integer with no decimals is printed directly, which keeps digits a double would lose
      // above 2^53; everything else goes through FormatNumber. The length is checked again for the
      // direct path. In a 5-byte field, 42 is stored as three blanks followed by "42".
      std::string text = value.kind == ValueKind::kInteger && field.decimals == 0
                             ? std::to_string(value.integer)
                             : FormatNumber(field, value.AsDouble());
      if (text.size() > field.length) TooLarge(field, text);
      std::memset(p, ' ', field.length);
      std::memcpy(p + field.length - text.size(), text.data(), text.size());
      return;
    }
    // Rounds to a whole number and checks the range on the double before converting, so 2.5 stores
    // 3 and 3e9 throws instead of wrapping.
    case 'I': {
      double v =
          value.kind == ValueKind::kInteger ? double(value.integer) : std::round(value.AsDouble());
      if (v < INT32_MIN || v > INT32_MAX) TooLarge(field, std::to_string(v));
      int64_t i = value.kind == ValueKind::kInteger ? value.integer : int64_t(v);
      WriteLe32(uint32_t(int32_t(i)), p);
      return;
    }
    case 'Y':
      WriteLe64(uint64_t(ToScaledCurrency(field, value)), p);
      return;
    // Stores the double's IEEE bit pattern, least significant byte first.
    case 'B': {
      double v = value.AsDouble();
      uint64_t bits;
      std::memcpy(&bits, &v, 8);
      WriteLe64(bits, p);
      return;
    }
  }
}

// A date operand written to a DateTime field gets time 0. Day 0 stands for the empty value in both
// types: eight blanks in a D field and all zeros in a T field. D fields take the civil date as
// YYYYMMDD text and refuse years outside 1 to 9999, since only four year digits fit.
void WriteDateLike(const FieldInfo& field, const Operand& value, char* p) {
  if (value.kind != ValueKind::kDate && value.kind != ValueKind::kDateTime) {
    Mismatch(field, value);
  }
  if (field.type == 'D') {
    if (value.day == 0) {
      std::memset(p, ' ', 8);
      return;
    }
    int y, m, d;
    CivilDate(value.day, &y, &m, &d);
    if (y < 1 || y > 9999) TooLarge(field, "a date outside years 1 to 9999");
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    std::memcpy(p, buf, 8);
    return;
  }
  // A DateTime field holds the day number and then the milliseconds since midnight, each as four
  // little-endian bytes.
  int32_t ms = value.kind == ValueKind::kDateTime ? value.ms : 0;
  WriteLe32(uint32_t(value.day), p);
  WriteLe32(uint32_t(value.day == 0 ? 0 : ms), p + 4);
}

}  // namespace

// Delegates to FlagBit, so a field without a null bit, or a table without null flags, never reads
// as null.
bool IsNullIn(const DbfHeader& header, const FieldInfo& field, const char* record) {
  return FlagBit(header, field.null_bit, record);
}

// Any unlisted type letter is named "System".
const char* TypeName(char type) {
  switch (type) {
    case 'C':
      return "Character";
    case 'V':
      return "Varchar";
    case 'N':
      return "Numeric";
    case 'F':
      return "Float";
    case 'I':
      return "Integer";
    case 'L':
      return "Logical";
    case 'D':
      return "Date";
    case 'T':
      return "DateTime";
    case 'Y':
      return "Currency";
    case 'B':
      return "Double";
    case 'M':
      return "Memo";
    case 'G':
      return "General";
    case 'W':
      return "Blob";
    case 'Q':
      return "Varbinary";
    default:
      return "System";
  }
}

// The null flag takes precedence over the stored bytes, so a null field reads as the default
// operand whatever bytes it holds.
Operand ReadField(Table& table, const FieldInfo& field, const char* record, Scratch* scratch) {
  const DbfHeader& header = table.header();
  if (FlagBit(header, field.null_bit, record)) return Operand();
  const char* p = record + field.offset;
  Operand o;
  switch (field.type) {
    case 'C':
      // Character text keeps its trailing blanks and refers into the record itself; the
      // evaluator's comparisons ignore those blanks.
      return Operand::Text(std::string_view(p, field.length));
    case 'V':
    case 'Q': {
      size_t length = field.length;
      if (FlagBit(header, field.varlength_bit, record)) {
        // The length byte is used only up to field.length - 1, the number of bytes that come
        // before it.
        length = std::min<size_t>(uint8_t(p[field.length - 1]), field.length - 1);
      }
      o = Operand::Text(std::string_view(p, length));
      if (field.type == 'Q') o.kind = ValueKind::kBinary;
      return o;
    }
    case 'N':
    case 'F':
      return ReadNumeric(std::string_view(p, field.length));
    case 'I':
      o.kind = ValueKind::kInteger;
      o.integer = int32_t(ReadLe32(p));
      return o;
    case 'Y':
      o.kind = ValueKind::kCurrency;
      o.integer = ReadLe64(p);
      return o;
    case 'B': {
      o.kind = ValueKind::kNumber;
      uint64_t bits = uint64_t(ReadLe64(p));
      std::memcpy(&o.number, &bits, 8);
      return o;
    }
    case 'L': {
      char c = p[0];
      // Lowercase letters and Y/N are accepted as well as T and F, and a blank reads as false;
      // WriteField writes only 'T' or 'F'.
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return Operand::Logical(true);
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n' || c == ' ') return Operand::Logical(false);
      return o;  // '?': not set
    }
    case 'D':
      return ReadDate(std::string_view(p, 8));
    case 'T': {
      o.kind = ValueKind::kDateTime;
      o.day = int32_t(ReadLe32(p));
      int64_t ms = int32_t(ReadLe32(p + 4));
      ms = (ms + 500) / 1000 * 1000;  // stored times are often 999 ms short of a second
      // Rounding can reach a full day: a stored time of 86399999 rounds to 86400000, which becomes
      // time 0 of the next day.
      if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        o.day += 1;
      }
      // Day 0 is the empty datetime and always reads with time 0.
      o.ms = int32_t(o.day == 0 ? 0 : ms);
      return o;
    }
    case 'M':
    case 'G':
    case 'W': {
      // Block 0 means no memo and reads as empty text without a read from the memo file. The
      // string is kept in `scratch` because the operand only refers to it. General and Blob fields
      // read as binary.
      uint32_t block = MemoBlock(field, p);
      scratch->push_back(block == 0 ? std::string() : table.memo().Read(block));
      o = Operand::Text(scratch->back());
      if (field.type != 'M') o.kind = ValueKind::kBinary;
      return o;
    }
    default:
      return o;
  }
}

void WriteField(Table& table, const FieldInfo& field, const Operand& value, std::string* record) {
  const DbfHeader& header = table.header();
  // A null value first blanks the field so no old bytes remain, then sets its null flag. A varchar
  // or varbinary field also gets length byte 0 and its length flag, the same empty value
  // BlankRecord gives it.
  if (value.is_null()) {
    if (!field.nullable()) {
      throw Error(ErrorCode::kNullNotAllowed,
                  "Field " + field.name + " does not accept null values");
    }
    Blank(field, record);
    SetFlagBit(header, field.null_bit, true, record);
    if (field.varlength_bit >= 0) {
      (*record)[field.offset + field.length - 1] = '\0';
      SetFlagBit(header, field.varlength_bit, true, record);
    }
    return;
  }
  // A non-null value clears the null flag first; each branch below then writes the field's own
  // bytes, plus the length flag for varchar and varbinary.
  SetFlagBit(header, field.null_bit, false, record);
  char* p = &(*record)[field.offset];
  switch (field.type) {
    case 'C':
    case 'V':
    case 'Q': {
      bool binary_ok = field.type == 'Q';
      // Character and Varchar fields take only text; Varbinary also takes binary.
      if (value.kind != ValueKind::kText && !(binary_ok && value.kind == ValueKind::kBinary)) {
        Mismatch(field, value);
      }
      std::string_view text = value.text;
      // A Character value may exceed the field only by trailing blanks, which are dropped: "abc
      // " fits a 5-byte field as "abc  ". Varchar and varbinary values are never cut.
      if (text.size() > field.length && field.type == 'C' &&
          text.find_first_not_of(' ', field.length) == std::string_view::npos) {
        text = text.substr(0, field.length);  // only blanks are cut
      }
      if (text.size() > field.length)
        TooLarge(field, "of " + std::to_string(text.size()) + " bytes");
      WriteText(header, field, text, record);
      return;
    }
    case 'N':
    case 'F':
    case 'I':
    case 'Y':
    case 'B':
      WriteNumberLike(field, value, p);
      return;
    case 'L':
      if (value.kind != ValueKind::kLogical) Mismatch(field, value);
      // Takes the truth of a logical from its integer member.
      p[0] = value.integer ? 'T' : 'F';
      return;
    case 'D':
    case 'T':
      WriteDateLike(field, value, p);
      return;
    case 'M':
    case 'G':
    case 'W': {
      bool text = field.type == 'M';
      if (value.kind != ValueKind::kText && !(value.kind == ValueKind::kBinary && !text)) {
        Mismatch(field, value);
      }
      // Empty text stores block 0, which ReadField reads back as empty, and passes nothing to the
      // memo file. Any other value is passed to the memo file's Append, and the block it returns
      // is stored; the last argument tells Append whether the field is Memo text.
      uint32_t block = value.text.empty() ? 0 : table.memo().Append(value.text, text);
      // A text pointer is the block number right-aligned in ten characters, so block 37 is eight
      // blanks and then "37". Block 0 is written as ten blanks, as Blank leaves it.
      if (field.length == 4) {
        WriteLe32(block, p);
      } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%10u", block);
        std::memcpy(p, block == 0 ? "          " : buf, 10);
      }
      return;
    }
    default:
      // Any other field type refuses every non-null value.
      Mismatch(field, value);
  }
}

// Starts from all blanks, then gives each field its empty value and sets logicals to 'F'.
std::string BlankRecord(const DbfHeader& header) {
  std::string record(header.record_length, ' ');
  for (const FieldInfo& field : header.fields) {
    Blank(field, &record);
    if (field.type == 'L') record[field.offset] = 'F';
  }
  // This is a second pass because the first pass blanks every field, including the null-flags
  // field that header.fields holds at null_flags_field. Blanking that field after a varchar had
  // been marked would wipe that varchar's length bit. Each varchar and varbinary then reads as
  // empty text: length byte 0 with its length flag set.
  for (const FieldInfo& field : header.fields) {
    if (field.type == 'V' || field.type == 'Q') {
      record[field.offset + field.length - 1] = '\0';
      SetFlagBit(header, field.varlength_bit, true, &record);
    }
  }
  return record;
}

}  // namespace vexa::foxtable
