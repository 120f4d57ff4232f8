// A small text form of a worksheet's cells, for tests and demonstrations.
//
// One non-empty cell per line: its address, one or more blanks, its content. Blank lines
// and lines starting with '#' are ignored. Contents:
//
//   A1  "Vi\u00D6t Nam"        text: in double quotes, with the escapes \" \\ \r \n \t and
//                              \uXXXX (four hexadecimal digits, one UTF-16 unit); other
//                              characters are UTF-8
//   B1  12.5                   a number (C form: optional sign, '.', exponent)
//   C1  2024-05-01             a date, optionally with a time: 2024-05-01 10:30:00
//   D1  TRUE                   a Boolean: TRUE or FALSE
//   E1  #N/A                   an error value: #NULL! #DIV/0! #VALUE! #REF! #NAME? #NUM! #N/A
//   F1  =A1&"x" -> "abc"       a formula and its current value in one of the forms above,
//                              after the first " -> " that a readable content follows
//
// FormatSheetFixture writes the same form, one line per cell in row order, addresses and
// contents separated by one blank, every character outside printable ASCII of a text
// escaped, numbers in their shortest exact form. A formula written through a cell, which
// the stand-in does not calculate, shows "" as its current value.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "worksheet/cell_grid.h"

namespace vexa::worksheet {

// The cells described by `text`. Throws std::invalid_argument naming the line at fault (an
// unreadable address or content, or a cell given twice).
CellGrid ParseSheetFixture(std::string_view text);

std::string FormatSheetFixture(const CellGrid& cells);

}  // namespace vexa::worksheet
