/*
 * Holds one field value as a kind tag plus only the payload fields that kind uses: bytes and code
 * page for text, one 64-bit integer shared by integer, currency and logical, a double, or a day
 * number and milliseconds. DebugString prints each kind in a fixed form and relies on CivilDate to
 * turn Julian Day Numbers into calendar dates. operator== compares the kind and all payload
 * fields.
 */
#include "platform/foxtable/value.h"

#include <cstdio>

namespace vexa::foxtable {

Value Value::Text(std::string bytes, int code_page) {
  Value v;
  v.kind_ = ValueKind::kText;
  v.bytes_ = std::move(bytes);
  v.code_page_ = code_page;
  return v;
}

Value Value::Binary(std::string bytes) {
  Value v;
  v.kind_ = ValueKind::kBinary;
  v.bytes_ = std::move(bytes);
  return v;
}

Value Value::Integer(int64_t value) {
  Value v;
  v.kind_ = ValueKind::kInteger;
  v.integer_ = value;
  return v;
}

Value Value::Number(double value) {
  Value v;
  v.kind_ = ValueKind::kNumber;
  v.number_ = value;
  return v;
}

// `scaled` is the amount times 10000, since DebugString prints four decimals: 12345 stands for
// 1.2345.
Value Value::Currency(int64_t scaled) {
  Value v;
  v.kind_ = ValueKind::kCurrency;
  v.integer_ = scaled;
  return v;
}

Value Value::Date(int32_t julian_day) {
  Value v;
  v.kind_ = ValueKind::kDate;
  v.day_ = julian_day;
  return v;
}

Value Value::DateTime(int32_t julian_day, int32_t milliseconds) {
  Value v;
  v.kind_ = ValueKind::kDateTime;
  v.day_ = julian_day;
  v.ms_ = milliseconds;
  return v;
}

Value Value::Logical(bool value) {
  Value v;
  v.kind_ = ValueKind::kLogical;
  v.integer_ = value ? 1 : 0;
  return v;
}

std::string Value::ToUtf8() const {
  if (kind_ == ValueKind::kText) return DecodeToUtf8(bytes_, code_page_);
  return bytes_;
}

std::string Value::DebugString() const {
  char buf[64];
  switch (kind_) {
    case ValueKind::kNull:
      return "NULL";
    case ValueKind::kText:
    case ValueKind::kBinary:
      return ToUtf8();
    case ValueKind::kInteger:
      return std::to_string(integer_);
    case ValueKind::kNumber:
      std::snprintf(buf, sizeof buf, "%.10g", number_);
      return buf;
    case ValueKind::kCurrency:
      // Sign and magnitude are printed separately so amounts between -1 and 0 keep their sign: -5
      // prints "-0.0005", and -12345 prints "-1.2345" because quotient and remainder are both
      // negated.
      std::snprintf(buf, sizeof buf, "%s%lld.%04lld", integer_ < 0 ? "-" : "",
                    static_cast<long long>(integer_ < 0 ? -(integer_ / 10000) : integer_ / 10000),
                    static_cast<long long>(integer_ < 0 ? -(integer_ % 10000) : integer_ % 10000));
      return buf;
    case ValueKind::kDate:
    case ValueKind::kDateTime: {
      // Day 0 marks an empty date, printed as "{}" without conversion.
      if (day_ == 0) return "{}";
      int y, m, d;
      CivilDate(day_, &y, &m, &d);
      if (kind_ == ValueKind::kDate) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
      } else {
        // Whole seconds since midnight: 45296000 ms gives 45296 s, printed as 12:34:56.
        int s = ms_ / 1000;
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, s / 3600,
                      s / 60 % 60, s % 60);
      }
      return buf;
    }
    case ValueKind::kLogical:
      return integer_ ? ".T." : ".F.";
  }
  return "";
}

// The code page counts only for text; every other payload field is always compared, including ones
// the kind leaves unused.
bool operator==(const Value& a, const Value& b) {
  return a.kind_ == b.kind_ && a.bytes_ == b.bytes_ &&
         (a.kind_ != ValueKind::kText || a.code_page_ == b.code_page_) &&
         a.integer_ == b.integer_ && a.number_ == b.number_ && a.day_ == b.day_ && a.ms_ == b.ms_;
}

// Fliegel and Van Flandern's conversions, valid for every positive Julian Day Number.
int32_t JulianDay(int year, int month, int day) {
  // Months are renumbered from March (Jan = 10, Mar = 0) so the leap day ends the year. For
  // 2000-01-01: a = 1, y = 6799, m = 10, giving day 2451545.
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void CivilDate(int32_t julian_day, int* year, int* month, int* day) {
  // Inverse of JulianDay: 2451545 yields 2000-01-01. m is March-based again, so m / 10 is 1 only
  // for January and February, which move to the next civil year.
  int a = julian_day + 32044;
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int d = (4 * c + 3) / 1461;
  int e = c - 1461 * d / 4;
  int m = (5 * e + 2) / 153;
  *day = e - (153 * m + 2) / 5 + 1;
  *month = m + 3 - 12 * (m / 10);
  *year = 100 * b + d - 4800 + m / 10;
}

}  // namespace vexa::foxtable
