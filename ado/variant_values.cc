/*
 * Converts single values between the table engine's Value and automation Variants, in both
 * directions. Dates are translated between Julian Day Numbers plus milliseconds and fractional day
 * counts from 1899-12-30. ToVariant picks the variant type from the value's kind. ToTableValue
 * first dereferences a by-reference argument and turns an object into its default value, raising
 * ADO's invalid-argument error for anything it cannot bind.
 */
#include "variant_values.h"

#include <cmath>
#include <limits>

#include "ado/ado_errors.h"
#include "automation/conversion.h"
#include "platform/codepage/utf.h"

namespace vexa::ado {
namespace {

using automation::Variant;
using automation::VarType;
using foxtable::Value;
using foxtable::ValueKind;

// The Julian Day Number of day 0 of automation dates, 1899-12-30.
constexpr int32_t kDayZero = 2415019;
constexpr double kMsPerDay = 86400000.0;

// Example: day 2415020 with 43200000 ms gives days 1 and time 0.5, so 1.5. Day 2415018 with 6
// hours gives days -1, and the time is subtracted to give -1.25.
Variant DateVariant(int32_t julian_day, int32_t milliseconds) {
  if (julian_day == 0) return Variant(automation::Date{0});  // FoxPro's empty date
  double days = double(julian_day - kDayZero);
  double time = milliseconds / kMsPerDay;
  // Before day 0 the time of day counts away from zero: -1.25 is 1899-12-29 06:00.
  return Variant(automation::Date{days < 0 ? days - time : days + time});
}

// Reverses DateVariant: the integer part is the day and the fraction's magnitude the time, so
// -1.25 gives day -1 at 6 hours. Rounding can reach a whole day: 0.9999999999 rounds to 86400000
// ms, which is carried one day away from zero. A time of 0 gives a plain date.
Value TableDate(automation::Date date) {
  double whole = std::trunc(date.days);
  int64_t ms = std::llround(std::fabs(date.days - whole) * kMsPerDay);
  if (ms >= int64_t(kMsPerDay)) {
    ms -= int64_t(kMsPerDay);
    whole += date.days < 0 ? -1 : 1;
  }
  if (std::fabs(whole) > 3e6) RaiseAdoError(kAdoInvalidArgument);  // beyond any calendar
  int32_t day = int32_t(whole) + kDayZero;
  if (ms == 0) return Value::Date(day);
  return Value::DateTime(day, int32_t(ms));
}

// Widens each byte to the char16_t of the same code without any code page, so byte 0xE9 becomes
// U+00E9.
std::u16string BytesAsCharacters(const std::string& bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (unsigned char byte : bytes) text += char16_t(byte);
  return text;
}

}  // namespace

Variant ToVariant(const Value& value) {
  switch (value.kind()) {
    case ValueKind::kNull:
      return Variant::Null();
    case ValueKind::kText:
      return Variant(platform::Utf8ToUtf16(value.ToUtf8()));
    case ValueKind::kBinary:
      return Variant(BytesAsCharacters(value.bytes()));
    case ValueKind::kInteger:
      // Integers outside the int32_t range become doubles, which are exact only up to 2^53 in
      // magnitude.
      if (value.integer() >= std::numeric_limits<int32_t>::min() &&
          value.integer() <= std::numeric_limits<int32_t>::max()) {
        return Variant(int32_t(value.integer()));
      }
      return Variant(double(value.integer()));
    case ValueKind::kNumber:
      return Variant(value.number());
    case ValueKind::kCurrency:
      return Variant(automation::Currency{value.currency()});
    case ValueKind::kDate:
      return DateVariant(value.julian_day(), 0);
    case ValueKind::kDateTime:
      return DateVariant(value.julian_day(), value.milliseconds());
    case ValueKind::kLogical:
      return Variant(value.logical());
  }
  // Reached only if the kind lies outside the listed enumerators.
  return Variant::Null();
}

Value ToTableValue(const Variant& argument) {
  // A by-reference argument, such as a caller's variable, is converted by what it refers to.
  const Variant& value = argument.Deref();
  switch (value.type()) {
    case VarType::kEmpty:
    case VarType::kNull:
      return Value::Null();
    case VarType::kI2:
      return Value::Integer(value.AsI2());
    case VarType::kI4:
      return Value::Integer(value.AsI4());
    case VarType::kR8:
      return Value::Number(value.AsR8());
    case VarType::kCurrency:
      return Value::Currency(value.AsCurrency().scaled);
    case VarType::kDate:
      return TableDate(value.AsDate());
    case VarType::kBool:
      return Value::Logical(value.AsBool());
    case VarType::kBstr:
      return Value::Utf8(platform::Utf16ToUtf8(value.AsString()));
    case VarType::kDispatch:
      // A null object is refused. Otherwise its default value is converted, recursing in case that
      // value is itself an object.
      if (!value.AsObject()) RaiseAdoError(kAdoInvalidArgument);
      return ToTableValue(automation::ValueOf(value));
    default:
      RaiseAdoError(kAdoInvalidArgument);
  }
}

}  // namespace vexa::ado
