// Conversions between automation types, with the rules of the automation run time.
//
// - To a 16- or 32-bit integer or to Currency: fractions round to the nearest value, halves
//   to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2); out of range is error 6.
// - A string is read as a number in the user's locale: blanks around it, an optional sign,
//   digits with the thousands separator, the decimal separator, an exponent (1E20, 1.5e-3),
//   or &H1F / &O17 (hexadecimal, octal; up to 16 bits read as a signed 16-bit number, up to
//   32 bits as a signed 32-bit number). Anything else is error 13; 0123 is 123.
// - To a string: integers in decimal; doubles with up to 15 significant digits, no trailing
//   zeros, the exponent form outside that range (1E+20) and -0 as 0; Currency with up to 4
//   decimals; Booleans as True / False; dates in the short date form, a blank and HH:MM:SS
//   (the date alone at midnight, the time alone on day 0).
// - Booleans are -1 / 0 as numbers; a string is True / False in any case, or a number.
// - Empty is 0, the empty string and False. Null converts to nothing: error 94.
// - An object converts through its default member (dispatch identifier 0): error 91 for no
//   object, 438 for an object without a default member.
// - An error value and an array convert to no scalar: error 13.
// Every failure is thrown as AutomationError with the run-time error number.
#pragma once

#include <string>
#include <string_view>

#include "automation/variant.h"

namespace vexa::automation {

// The user's number and date conventions, passed as a value to every conversion that reads or
// writes text. The separators are fixed ("." and ","); the short date format comes from the
// platform home's settings (dd/MM/yyyy by default), which are read again only when the file
// changes. UserLocale() throws std::runtime_error naming the line of a malformed settings file.
struct Locale {
  char16_t decimal_separator = u'.';
  char16_t thousands_separator = u',';
  std::string short_date_format = "dd/MM/yyyy";
};
Locale UserLocale();

// The value behind an object: its default member's value (repeated while that is an object
// again). Other values are returned as they are (dereferenced).
Variant ValueOf(const Variant& value);

int16_t ToI2(const Variant& value);
int32_t ToI4(const Variant& value);
double ToR8(const Variant& value);
Currency ToCurrency(const Variant& value);
Date ToDate(const Variant& value);
bool ToBool(const Variant& value);
std::u16string ToString(const Variant& value);
// An object, or none for Empty; error 13 for anything else.
Ref<Dispatch> ToObject(const Variant& value);

// The value converted to `type` (kVariant: the value itself, dereferenced; kArray: an array,
// else error 13).
Variant ChangeType(const Variant& value, VarType type);

// Reads a number written in the user's locale (see above). Throws error 13 or 6.
double ParseNumber(std::u16string_view text, const Locale& locale = UserLocale());
// True when ParseNumber would read the text.
bool IsNumeric(std::u16string_view text, const Locale& locale = UserLocale());

std::u16string FormatNumber(double value, const Locale& locale = UserLocale());
std::u16string FormatCurrency(Currency value, const Locale& locale = UserLocale());
std::u16string FormatDate(Date value, const Locale& locale = UserLocale());
// Reads a date in the short date form (or yyyy-mm-dd), optionally followed by a time
// HH:MM[:SS], or a time alone. Throws error 13.
Date ParseDate(std::u16string_view text, const Locale& locale = UserLocale());

}  // namespace vexa::automation
