/*
 * Evaluates the script's binary and unary operators on automation Variants. ApplyBinary
 * dereferences both operands and returns .NULL. when either is null. It then sends + and - to
 * AddOrSubtract, which handles strings, dates and numbers, sends the other arithmetic operators to
 * Arithmetic on doubles, and sends everything else to Compare, which relies on Order to rank two
 * values of one kind. NumberOf is the only conversion from Variant to double, so a non-numeric
 * operand that reaches arithmetic fails there with a type mismatch.
 */
#include "operators.h"

#include <cmath>

#include "automation/conversion.h"
#include "script_error.h"
#include "value_format.h"

namespace vexa::vfphost {

using automation::Variant;
using automation::VarType;

namespace {

bool IsNullish(const Variant& value) {
  return value.IsNull();
}

bool IsString(const Variant& value) {
  return value.type() == VarType::kBstr;
}
bool IsDate(const Variant& value) {
  return value.type() == VarType::kDate;
}
bool IsLogical(const Variant& value) {
  return value.type() == VarType::kBool;
}
bool IsObject(const Variant& value) {
  return value.type() == VarType::kDispatch;
}

// Only / and % reach the zero check; +, -, * and ^ have returned before it, so ^ with a zero
// exponent or * by zero never fails.
Variant Arithmetic(std::string_view op, double a, double b) {
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  if (op == "^") return std::pow(a, b);
  if (b == 0) Fail(kErrDivisionByZero);
  if (op == "/") return a / b;
  // % takes the sign of the divisor, as MOD does.
  double rest = std::fmod(a, b);
  // Worked example: fmod(-7, 3) is -1, whose sign differs from 3, so 3 is added to give 2; fmod(7,
  // -3) is 1, which becomes -2.
  if (rest != 0 && ((rest < 0) != (b < 0))) rest += b;
  return rest;
}

// -1, 0 or 1; error 107 when the values cannot be ordered.
int Order(std::string_view op, const Variant& a, const Variant& b) {
  // Numbers of different stored types compare by value, e.g. a 16-bit 2 equals a double 2.0.
  if (IsNumeric(a) && IsNumeric(b)) {
    double x = NumberOf(a), y = NumberOf(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (IsString(a) && IsString(b)) {
    // Comparing u16strings orders by code unit, so "Z" sorts before "a".
    int c = a.AsString().compare(b.AsString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (IsDate(a) && IsDate(b)) {
    double x = a.AsDate().days, y = b.AsDate().days;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  bool equality = op == "=" || op == "==" || op == "<>";
  // Logical values and objects can only be equal or unequal, reported as 0 or 1; with < or > on
  // them, equality is false and the call reaches the type mismatch below.
  if (equality && IsLogical(a) && IsLogical(b)) return a.AsBool() == b.AsBool() ? 0 : 1;
  if (equality && IsObject(a) && IsObject(b)) return a.AsObject() == b.AsObject() ? 0 : 1;
  Fail(kErrTypeMismatch);
}

Variant Compare(std::string_view op, const Variant& a, const Variant& b) {
  if (op == "$") {
    if (!IsString(a) || !IsString(b)) Fail(kErrTypeMismatch);
    // Substring test of the left string in the right one: "b" $ "abc" is true, and an empty left
    // string is found in any string.
    return b.AsString().find(a.AsString()) != std::u16string::npos;
  }
  int order = Order(op, a, b);
  if (op == "=" || op == "==") return order == 0;
  if (op == "<>") return order != 0;
  if (op == "<") return order < 0;
  if (op == ">") return order > 0;
  if (op == "<=") return order <= 0;
  // The remaining case, >=.
  return order >= 0;
}

Variant AddOrSubtract(std::string_view op, const Variant& a, const Variant& b) {
  if (op == "+" && IsString(a) && IsString(b)) return a.AsString() + b.AsString();
  // A date plus or minus a number shifts it by that many days. A number plus a date also works,
  // but a number minus a date falls through to Arithmetic and fails in NumberOf.
  if (IsDate(a) && IsNumeric(b)) {
    double days = op == "+" ? a.AsDate().days + NumberOf(b) : a.AsDate().days - NumberOf(b);
    return automation::Date{days};
  }
  if (op == "+" && IsNumeric(a) && IsDate(b))
    return automation::Date{NumberOf(a) + b.AsDate().days};
  // Date minus date gives a plain double count of days, not a date.
  if (op == "-" && IsDate(a) && IsDate(b)) return a.AsDate().days - b.AsDate().days;
  return Arithmetic(op, NumberOf(a), NumberOf(b));
}

}  // namespace

double NumberOf(const Variant& value) {
  switch (value.type()) {
    case VarType::kI2:
      return value.AsI2();
    case VarType::kI4:
      return value.AsI4();
    case VarType::kR8:
      return value.AsR8();
    case VarType::kCurrency:
      // Currency holds its value scaled by 10000, e.g. scaled 12345 gives 1.2345.
      return static_cast<double>(value.AsCurrency().scaled) / 10000.0;
    default:
      Fail(kErrTypeMismatch);
  }
}

bool IsTrue(const Variant& value) {
  // A null condition reads as false instead of failing.
  if (value.IsNull()) return false;
  if (!IsLogical(value)) Fail(kErrTypeMismatch);
  return value.AsBool();
}

Variant ApplyBinary(std::string_view op, const Variant& left, const Variant& right) {
  const Variant& a = left.Deref();
  const Variant& b = right.Deref();
  if (IsNullish(a) || IsNullish(b)) return Variant::Null();
  if (op == "+" || op == "-") return AddOrSubtract(op, a, b);
  if (op == "*" || op == "/" || op == "%" || op == "^") {
    return Arithmetic(op, NumberOf(a), NumberOf(b));
  }
  return Compare(op, a, b);
}

Variant ApplyUnary(std::string_view op, const Variant& operand) {
  const Variant& a = operand.Deref();
  if (a.IsNull()) return Variant::Null();
  if (op == "NOT") {
    if (!IsLogical(a)) Fail(kErrTypeMismatch);
    return !a.AsBool();
  }
  // Unary + still requires a number, so + applied to a string fails in NumberOf.
  double number = NumberOf(a);
  return op == "-" ? -number : number;
}

}  // namespace vexa::vfphost
