// The operators of expressions on values.
//
// Arithmetic (+ - * / % ^) works on numbers (16- and 32-bit integers, doubles, Currency)
// and gives a double; "+" also joins two strings, and a date plus or minus a number moves
// it by that many days; a date minus a date is the number of days between them. Division by
// zero is error 1307. Comparisons (= == <> < > <= >=) take two numbers, two strings (by
// UTF-16 code unit, case-sensitive; = and == both compare exactly), two dates, two logical
// values (= and <> only) or two objects (= and <> by identity); "$" tells whether the left
// string occurs in the right one. Any other mix is error 107. With .NULL. on either side the
// result is .NULL.
#pragma once

#include <string_view>

#include "automation/variant.h"

namespace vexa::vfphost {

automation::Variant ApplyBinary(std::string_view op, const automation::Variant& left,
                                const automation::Variant& right);

// "-", "+" (numbers) and "NOT" (logical values).
automation::Variant ApplyUnary(std::string_view op, const automation::Variant& operand);

// The logical value of a condition: .NULL. is false; anything but a logical value is
// error 107.
bool IsTrue(const automation::Variant& value);

// A number as a double (error 107 for anything else).
double NumberOf(const automation::Variant& value);

}  // namespace vexa::vfphost
