/*
 * Converts variants between the automation value types. Most conversions first pass the value
 * through ValueOf, which follows a by-reference value and replaces an object with its default
 * member's result, and then switch on the stored type. Integer, currency and date conversions
 * reach most types through ToR8 and check the range, raising kErrOverflow. Types with no
 * conversion raise kErrTypeMismatch, and Null, where a value is needed, raises
 * kErrInvalidUseOfNull. ChangeType picks one conversion by target type.
 */
#include "automation/conversion.h"

#include <cmath>
#include <limits>
#include <string>

#include "automation/error.h"
#include "platform/text/ascii.h"

namespace vexa::automation {
namespace {

constexpr int kMaxDefaultDepth = 8;  // default members that return objects again
// ToDate accepts serials greater than kFirstDate - 1 and less than kLastDate.
constexpr double kFirstDate = -657434.0;
constexpr double kLastDate = 2958466.0;  // exclusive

// Rounds half to even and checks the range; error 6 outside it.
double RoundInto(double value, double lowest, double highest) {
  // Checked first because every comparison with NaN is false, so NaN would pass the range test.
  if (std::isnan(value)) RaiseError(kErrOverflow);
  // 2.5 becomes 2 and 3.5 becomes 4.
  double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (rounded < lowest || rounded > highest) RaiseError(kErrOverflow);
  return rounded;
}

}  // namespace

Variant ValueOf(const Variant& value) {
  Variant current = value.Deref();
  for (int depth = 0; current.type() == VarType::kDispatch; ++depth) {
    const Ref<Dispatch>& object = current.AsObject();
    if (!object) RaiseError(kErrObjectNotSet);
    // Eight default-member calls are allowed; an object still returned after them raises
    // kErrTypeMismatch.
    if (depth == kMaxDefaultDepth) RaiseError(kErrTypeMismatch);
    current = object->Invoke(kDispIdValue, kMethod | kGet, {});
  }
  return current;
}

double ToR8(const Variant& value) {
  Variant v = ValueOf(value);
  switch (v.type()) {
    case VarType::kEmpty:
      return 0;
    case VarType::kNull:
      RaiseError(kErrInvalidUseOfNull);
    case VarType::kI2:
      return v.AsI2();
    case VarType::kI4:
      return v.AsI4();
    case VarType::kR8:
      return v.AsR8();
    case VarType::kCurrency:
      return static_cast<double>(v.AsCurrency().scaled) / 10000.0;
    case VarType::kDate:
      return v.AsDate().days;
    case VarType::kBool:
      // True converts to -1.
      return v.AsBool() ? -1 : 0;
    case VarType::kBstr:
      return ParseNumber(v.AsString());
    default:
      RaiseError(kErrTypeMismatch);
  }
}

int32_t ToI4(const Variant& value) {
  const Variant& v = value.Deref();
  // Integer inputs skip the double; anything else is rounded half to even, so 2.5 gives 2 and 3e9
  // raises kErrOverflow.
  if (v.type() == VarType::kI4) return v.AsI4();
  if (v.type() == VarType::kI2) return v.AsI2();
  return static_cast<int32_t>(
      RoundInto(ToR8(v), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t ToI2(const Variant& value) {
  const Variant& v = value.Deref();
  if (v.type() == VarType::kI2) return v.AsI2();
  return static_cast<int16_t>(
      RoundInto(ToR8(v), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

Currency ToCurrency(const Variant& value) {
  Variant v = ValueOf(value);
  switch (v.type()) {
    case VarType::kCurrency:
      return v.AsCurrency();
    // Integers scale in 64 bits, which is exact; other types scale as doubles and round half to
    // even, so 1.23456 gives 12346.
    case VarType::kI2:
      return Currency{int64_t{v.AsI2()} * 10000};
    case VarType::kI4:
      return Currency{int64_t{v.AsI4()} * 10000};
    default: {
      // 2^63 is exactly representable; the largest amount below it is not.
      double scaled = RoundInto(ToR8(v) * 10000.0, -9223372036854775808.0, 9223372036854774784.0);
      return Currency{static_cast<int64_t>(scaled)};
    }
  }
}

Date ToDate(const Variant& value) {
  Variant v = ValueOf(value);
  if (v.type() == VarType::kDate) return v.AsDate();
  // Text is first parsed as a date; if that fails but the text is numeric, the number is taken as
  // a day serial, so "45000" is day 45000; other text rethrows the parse error.
  if (v.type() == VarType::kBstr) {
    try {
      return ParseDate(v.AsString());
    } catch (const AutomationError&) {
      if (!IsNumeric(v.AsString())) throw;
    }
  }
  double days = ToR8(v);
  // The negated form also sends NaN to kErrOverflow.
  if (!(days > kFirstDate - 1 && days < kLastDate)) RaiseError(kErrOverflow);
  return Date{days};
}

bool ToBool(const Variant& value) {
  Variant v = ValueOf(value);
  switch (v.type()) {
    case VarType::kBool:
      return v.AsBool();
    case VarType::kBstr: {
      // Blanks are trimmed, and True or False match in any case; other text must parse as a
      // number, nonzero meaning true.
      std::u16string_view text = v.AsString();
      while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
      while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
      if (platform::EqualsIgnoreCase(text, u"true")) return true;
      if (platform::EqualsIgnoreCase(text, u"false")) return false;
      return ParseNumber(text) != 0;
    }
    default:
      return ToR8(v) != 0;
  }
}

std::u16string ToString(const Variant& value) {
  Variant v = ValueOf(value);
  switch (v.type()) {
    case VarType::kEmpty:
      return u"";
    case VarType::kNull:
      RaiseError(kErrInvalidUseOfNull);
    case VarType::kI2:
    case VarType::kI4: {
      std::string digits = std::to_string(ToI4(v));
      return std::u16string(digits.begin(), digits.end());
    }
    case VarType::kR8:
      return FormatNumber(v.AsR8());
    case VarType::kCurrency:
      return FormatCurrency(v.AsCurrency());
    case VarType::kDate:
      return FormatDate(v.AsDate());
    case VarType::kBool:
      return v.AsBool() ? u"True" : u"False";
    case VarType::kBstr:
      return v.AsString();
    default:
      RaiseError(kErrTypeMismatch);
  }
}

Ref<Dispatch> ToObject(const Variant& value) {
  // Only Deref, not ValueOf: an object is returned as itself rather than as its default value, and
  // Empty gives a null reference.
  const Variant& v = value.Deref();
  if (v.type() == VarType::kDispatch) return v.AsObject();
  if (v.type() == VarType::kEmpty) return nullptr;
  RaiseError(kErrTypeMismatch);
}

Variant ChangeType(const Variant& value, VarType type) {
  const Variant& v = value.Deref();
  switch (type) {
    case VarType::kEmpty:
      return Variant();
    case VarType::kNull:
      return Variant::Null();
    case VarType::kI2:
      return ToI2(v);
    case VarType::kI4:
      return ToI4(v);
    case VarType::kR8:
      return ToR8(v);
    case VarType::kCurrency:
      return ToCurrency(v);
    case VarType::kDate:
      return ToDate(v);
    case VarType::kBstr:
      return ToString(v);
    case VarType::kBool:
      return ToBool(v);
    case VarType::kDispatch:
      return ToObject(v);
    case VarType::kVariant:
      return v;
    case VarType::kArray:
    // Arrays and error values are never made from another type; the input must already have that
    // type.
    case VarType::kError:
      if (v.type() != type) RaiseError(kErrTypeMismatch);
      return v;
  }
  RaiseError(kErrTypeMismatch);
}

}  // namespace vexa::automation
