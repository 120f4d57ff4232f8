// ExcelLib: the automation class that converts Vietnamese text between TCVN3 ("ABC") and
// Unicode, in single values and in whole worksheets.
//
// Members, in interface order (names match in any case):
//   ABC2UnicodeSheet(oSheet)  converts the text constants of a worksheet from TCVN3 to
//                             Unicode in place (sheet_conversion.h); error 91 for a sheet
//                             without a non-empty cell
//   Unicode2ABCSheet(oSheet)  the same from Unicode to TCVN3
//   LastCell(ws)              the cell at the sheet's last used row and column, or no
//                             object; never fails
//   InitUnicode()             the Unicode side of the table: 134 letters, á to Đ
//   ABC2Unicode(inString)     the text form of inString converted from TCVN3 to Unicode
//   Unicode2ABC(inString)     the text form of inString converted from Unicode to TCVN3
// The worksheet arguments are by reference and only read. The text form of a value is the
// automation conversion to a string: a number's digits, a date's short form, True or False,
// an object's default value; Empty gives the empty string, Null is error 94, an error value
// or an array error 13. The result of a conversion is always a string.
//
// The conversions use the table of tcvn3_table.h, built once. InitUnicode has no effect
// beyond its result, so the conversions and the sheet methods call the table and LastCell
// directly instead of through the object's own interface, with the same results. An object
// holds no data.
#pragma once

#include "automation/object.h"

namespace vexa::runtime {

class ExcelLib : public automation::Object {
 public:
  // REQUIRES: `info` (made by Describe) outlives the object.
  explicit ExcelLib(const automation::ClassInfo& info) : Object(info) {}

  static automation::ClassInfo Describe();
};

}  // namespace vexa::runtime
