// How values look: the output of ?, TRANSFORM and STR, and the type letters of VARTYPE.
//
// Strings as they are (UTF-8); whole numbers as digits; other numbers in their shortest
// exact form; .T. / .F.; .NULL.; Empty as nothing; dates as YYYY-MM-DD, with " HH:MM:SS"
// when they have a time of day; objects as (Object).
#pragma once

#include <string>

#include "automation/variant.h"

namespace vexa::vfphost {

std::string FormatValue(const automation::Variant& value);

// A number as ? prints it.
std::string FormatNumber(double number);

// STR(number, length, decimals): rounded to `decimals`, right-aligned in `length`
// characters; asterisks when it does not fit.
std::string FormatStr(double number, int length, int decimals);

// VARTYPE's letter: C string, N number, Y currency, D date, T date with a time, L logical,
// O object, X null (also a missing object), U empty.
std::string TypeLetter(const automation::Variant& value);

bool IsNumeric(const automation::Variant& value);

}  // namespace vexa::vfphost
