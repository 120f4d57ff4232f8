#include "foxtable/value.h"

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

// Fliegel and Van Flandern's conversions, valid for every positive Julian Day Number.
int32_t JulianDay(int year, int month, int day) {
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

void CivilDate(int32_t julian_day, int* year, int* month, int* day) {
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
