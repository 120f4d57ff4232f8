// What writing a value into a cell stores there, as the spreadsheet does on entry.
//
// A string is read the way typed input is:
// - the empty string clears the cell;
// - a leading apostrophe makes the rest text, exactly as written ("'12" is the text "12");
// - a leading "=" makes a formula. The stand-in calculates nothing: the formula's current
//   value is Empty until a fixture says otherwise;
// - TRUE and FALSE in any case become Booleans; "#N/A" and the other error literals become
//   error values;
// - a number in the user's locale (thousands separators, decimal separator, exponent, a
//   trailing "%" dividing by 100) becomes a number;
// - a date or time in the user's short date form becomes a date;
// - anything else is text.
// Other values: Empty and Null clear the cell; integers, doubles and Currency become numbers;
// dates, Booleans and error values are kept; an object is entered as its default value; an
// array is error 13.
#pragma once

#include "automation/conversion.h"
#include "automation/variant.h"
#include "worksheet/cell_grid.h"

namespace vexa::worksheet {

// The cell that writing `value` makes, reading numbers and dates in the user's locale or in
// `locale`. Throws AutomationError.
Cell EnterValue(const automation::Variant& value);
Cell EnterValue(const automation::Variant& value, const automation::Locale& locale);

}  // namespace vexa::worksheet
