// The worksheet side of ExcelLib: finding a sheet's last cell and converting the text of its
// cells in place, through the spreadsheet's own automation members.
//
// Only these members of the caller's objects are used, by their dispatch identifiers:
// Worksheet.Cells; and of Range: Find (What, SearchOrder and SearchDirection, the others
// left out so that the spreadsheet applies its current settings), Row, Column, the default
// member with a row and a column (get, and put of a new value), the default member without
// arguments (the cell's value) and HasFormula.
#pragma once

#include <string>
#include <string_view>

#include "automation/variant.h"

namespace vexa::runtime {

// The cell at the last used row R and the last used column C of `sheet` (each found by a
// backwards search for "*" from the first cell, by rows and by columns), or no object when
// the sheet has no non-empty cell. Never fails: every failing step is skipped, leaving R or
// C at 0 and the result at no object.
automation::Variant LastCellOf(const automation::Variant& sheet);

using TextConversion = std::u16string (*)(std::u16string_view);

// Converts with `convert` every cell of rows 1 to R and columns 1 to C of `sheet`, row by
// row, that holds a text constant; numbers, dates, Booleans, error values, formulas and
// empty cells are left untouched, and so is a text that the conversion leaves unchanged.
// Throws error 91 when the sheet has no non-empty cell (nothing is touched), and passes on
// any error the spreadsheet raises (the cells before it stay converted).
void ConvertSheetText(const automation::Variant& sheet, TextConversion convert);

}  // namespace vexa::runtime
