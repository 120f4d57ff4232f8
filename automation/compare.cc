/*
 * Compares two variants for the comparison operators: both sides are resolved through ValueOf,
 * classed as empty, number, string or Null, and then ordered. Null on either side gives kNull, and
 * an Empty side takes the other side's kind, as an empty string or zero. Strings compare by code
 * unit with case and numbers by value, and a number always sorts before a string, so 9 against
 * "10" is kLess.
 */
#include "automation/compare.h"

#include "automation/conversion.h"
#include "automation/error.h"

namespace vexa::automation {
namespace {

enum class Kind { kEmpty, kNumber, kString, kNull };

Kind KindOf(const Variant& v) {
  switch (v.type()) {
    case VarType::kEmpty:
      return Kind::kEmpty;
    case VarType::kNull:
      return Kind::kNull;
    case VarType::kBstr:
      return Kind::kString;
    case VarType::kI2:
    case VarType::kI4:
    case VarType::kR8:
    case VarType::kCurrency:
    case VarType::kDate:
    case VarType::kBool:
      return Kind::kNumber;
    default:
      RaiseError(kErrTypeMismatch);
  }
}

template <typename T>
CompareResult Order(const T& a, const T& b) {
  if (a < b) return CompareResult::kLess;
  if (b < a) return CompareResult::kGreater;
  return CompareResult::kEqual;
}

CompareResult CompareNumbers(const Variant& a, const Variant& b) {
  // Two currencies compare as their scaled integers, which is exact; any other pair of numbers
  // goes through doubles, where a Boolean True counts as -1.
  if (a.type() == VarType::kCurrency && b.type() == VarType::kCurrency) {
    return Order(a.AsCurrency().scaled, b.AsCurrency().scaled);
  }
  return Order(ToR8(a), ToR8(b));
}

}  // namespace

CompareResult Compare(const Variant& left, const Variant& right) {
  Variant a = ValueOf(left);
  Variant b = ValueOf(right);
  Kind ka = KindOf(a), kb = KindOf(b);
  if (ka == Kind::kNull || kb == Kind::kNull) return CompareResult::kNull;
  if (ka == Kind::kEmpty && kb == Kind::kEmpty) return CompareResult::kEqual;
  if (ka == Kind::kEmpty) ka = kb, a = kb == Kind::kString ? Variant(u"") : Variant(int16_t{0});
  if (kb == Kind::kEmpty) kb = ka, b = ka == Kind::kString ? Variant(u"") : Variant(int16_t{0});
  if (ka == Kind::kString && kb == Kind::kString) return Order(a.AsString(), b.AsString());
  if (ka == Kind::kNumber && kb == Kind::kNumber) return CompareNumbers(a, b);
  return ka == Kind::kNumber ? CompareResult::kLess : CompareResult::kGreater;
}

}  // namespace vexa::automation
