// A value read from or written to a FoxPro table, and the description of a result column.
//
// Text keeps the bytes as stored together with the code page they are in, so nothing is lost
// until a caller decodes it (ToUtf8). Values a caller binds as parameters may be text in any
// supported code page or UTF-8 (kUtf8); the engine converts them to the table's code page.
// Dates are Julian Day Numbers (2000-01-01 is 2451545); a FoxPro empty date is day 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foxtable/code_page.h"

namespace vexa::foxtable {

enum class ValueKind {
  kNull,
  kText,      // bytes in code_page()
  kBinary,    // bytes never translated (general and blob fields)
  kInteger,   // int64
  kNumber,    // double
  kCurrency,  // int64 holding the amount times 10,000
  kDate,      // Julian Day Number, 0 for an empty date
  kDateTime,  // Julian Day Number and milliseconds since midnight
  kLogical,
};

class Value {
 public:
  Value() = default;  // Null
  static Value Null() { return Value(); }
  static Value Text(std::string bytes, int code_page) {
    return Value({.kind = ValueKind::kText, .bytes = std::move(bytes), .code_page = code_page});
  }
  static Value Utf8(std::string_view text) { return Text(std::string(text), kUtf8); }
  static Value Binary(std::string bytes) {
    return Value({.kind = ValueKind::kBinary, .bytes = std::move(bytes)});
  }
  static Value Integer(int64_t value) {
    return Value({.kind = ValueKind::kInteger, .integer = value});
  }
  static Value Number(double value) { return Value({.kind = ValueKind::kNumber, .number = value}); }
  static Value Currency(int64_t scaled) {  // amount × 10,000
    return Value({.kind = ValueKind::kCurrency, .integer = scaled});
  }
  static Value Date(int32_t julian_day) {
    return Value({.kind = ValueKind::kDate, .day = julian_day});
  }
  static Value DateTime(int32_t julian_day, int32_t milliseconds) {
    return Value({.kind = ValueKind::kDateTime, .day = julian_day, .ms = milliseconds});
  }
  static Value Logical(bool value) {
    return Value({.kind = ValueKind::kLogical, .integer = value ? 1 : 0});
  }

  ValueKind kind() const { return parts_.kind; }
  bool is_null() const { return parts_.kind == ValueKind::kNull; }

  // REQUIRES: kind() is kText or kBinary.
  const std::string& bytes() const { return parts_.bytes; }
  int code_page() const { return parts_.code_page; }
  std::string ToUtf8() const;  // text decoded through its code page; binary bytes as is

  int64_t integer() const { return parts_.integer; }    // kInteger
  double number() const { return parts_.number; }       // kNumber
  int64_t currency() const { return parts_.integer; }   // kCurrency (scaled)
  int32_t julian_day() const { return parts_.day; }     // kDate, kDateTime
  int32_t milliseconds() const { return parts_.ms; }    // kDateTime
  bool logical() const { return parts_.integer != 0; }  // kLogical

 private:
  // What a value holds; each kind uses only some of the parts. Every part has a default, so
  // the factories name only the parts they set.
  struct Parts {
    ValueKind kind = ValueKind::kNull;
    std::string bytes = {};
    int code_page = kUtf8;
    int64_t integer = 0;
    double number = 0;
    int32_t day = 0;
    int32_t ms = 0;
  };

  explicit Value(Parts parts) : parts_(std::move(parts)) {}

  Parts parts_;
};

// Calendar conversions for Julian Day Numbers (proleptic Gregorian calendar).
int32_t JulianDay(int year, int month, int day);
void CivilDate(int32_t julian_day, int* year, int* month, int* day);

// A column of a result: its name (lower case, as the provider reports fields), the FoxPro
// type letter and size of the field it comes from, and whether it accepts null.
struct Column {
  std::string name;
  char type = 'C';
  int length = 0;
  int decimals = 0;
  bool nullable = false;
};

}  // namespace vexa::foxtable
