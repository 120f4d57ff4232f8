// The spreadsheet's dispatch identifiers for the members the stand-in offers, so that a
// caller bound to them by number reaches the same members as one that calls by name.
#pragma once

#include "automation/dispatch.h"

namespace vexa::worksheet {

inline constexpr automation::DispId kDispIdDefault = 0;    // Range._Default(RowIndex, ColumnIndex)
inline constexpr automation::DispId kDispIdValue = 0x06;   // Range.Value
inline constexpr automation::DispId kDispIdCells = 0xEE;   // Worksheet.Cells, Range.Cells
inline constexpr automation::DispId kDispIdColumn = 0xF0;  // Range.Column
inline constexpr automation::DispId kDispIdRow = 0x101;    // Range.Row
inline constexpr automation::DispId kDispIdFormula = 0x105;     // Range.Formula
inline constexpr automation::DispId kDispIdHasFormula = 0x10A;  // Range.HasFormula
inline constexpr automation::DispId kDispIdFind = 0x18E;        // Range.Find

}  // namespace vexa::worksheet
