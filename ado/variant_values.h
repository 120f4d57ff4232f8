// Values between the free-table engine and automation variants, as the provider hands field
// values to ADO and takes bound parameter values from it.
//
// Table to variant: null is Null; text (in its table's code page) is a string; binary bytes
// (general and blob fields) are a string holding each byte as the character of the same code;
// integer fields are 32-bit integers; numeric, float and double fields are doubles; currency
// is Currency; dates and date-times are Dates (an empty date is day 0, 1899-12-30); logicals
// are Booleans.
//
// Variant to table: Empty and Null bind as null; integers as integers; doubles as numbers;
// Currency as currency; a Date without a time of day as a date, else as a date-time; Booleans
// as logicals; strings as text; an object as its default value. An array, an error value, a
// missing argument or Nothing is ADO's error 3001.
#pragma once

#include "automation/variant.h"
#include "foxtable/value.h"

namespace vexa::ado {

automation::Variant ToVariant(const foxtable::Value& value);

foxtable::Value ToTableValue(const automation::Variant& value);

}  // namespace vexa::ado
