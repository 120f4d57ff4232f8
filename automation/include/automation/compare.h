// Comparison of two variants as the automation run time does it.
//
// Numbers (integers, doubles, Currency, dates as their day count, Booleans as -1 / 0)
// compare by value; two strings compare by UTF-16 code unit (binary, case-sensitive); a
// number is less than any string; Empty is 0 against a number and the empty string against
// a string; objects compare by their default value. With Null the result is kNull, which
// makes every comparison false. An array or an error value cannot be compared: error 13.
#pragma once

#include "automation/variant.h"

namespace vexa::automation {

enum class CompareResult { kLess, kEqual, kGreater, kNull };

CompareResult Compare(const Variant& a, const Variant& b);

}  // namespace vexa::automation
