// Range: the stand-in for the spreadsheet's range object: a rectangle of cells of a
// Worksheet (which the range keeps alive).
//
// Members (by name in any case, or by the spreadsheet's dispatch identifiers, dispids.h):
//   _Default(RowIndex, ColumnIndex)  the default member, both arguments optional.
//       get with row and column: the single cell at that row and column counted from the
//           range's first cell (1, 1 is the first cell; a column may also be given by its
//           letters, "E"); with only an index n: the n-th cell counted across the rows of
//           the range; with neither: Value.
//       put with row, column and a value: writes the value into that cell as Value does;
//           with the value alone: Value put.
//       A cell beyond the sheet (row or column 0, say) is error 1004.
//   Value(RangeValueDataType)  get: the value of a single cell (Empty, a string, a double, a
//       Date, a Boolean or an error value; a formula's current value). put: what entering
//       the value makes of the cell (cell_entry.h). The optional argument is accepted and
//       not used.
//   Formula    get: the formula of a single cell, or its constant's text.
//   HasFormula get: True when every cell of the range holds a formula, False when none
//       does, Null when some do.
//   Row, Column  get: the row and column number of the first cell.
//   Cells      get: the range itself.
//   Find(What, After, LookIn, LookAt, SearchOrder, SearchDirection, MatchCase, MatchByte,
//        SearchFormat)  the search of cell_search.h over the range, arguments in that order
//       (pass Variant::Missing() to leave one out; What is required). After is a single cell
//       of the range (default: the first cell); LookIn, LookAt and SearchOrder, when left
//       out, take the sheet's remembered settings, and when given become them; SearchDirection
//       defaults to next, MatchCase to False; MatchByte and SearchFormat are accepted and not
//       used. Returns the cell found as a Range, or no object. A value outside its
//       enumeration, or an After outside the range, is error 1004.
//
// The stand-in reads and writes the value, formula and HasFormula of single cells only (of a
// range of several cells only HasFormula): other ranges are error 1004 there.
#pragma once

#include "automation/object.h"
#include "worksheet/cell_search.h"
#include "worksheet/worksheet.h"

namespace vexa::worksheet {

inline constexpr int kErrApplicationDefined = 1004;

class Range : public automation::Object {
 public:
  // REQUIRES: both corners of `area` on the sheet, first above and left of last.
  static automation::Ref<Range> Create(automation::Ref<Worksheet> sheet, CellRect area);
  static const automation::ClassInfo& Info();

  const CellRect& area() const { return area_; }

 private:
  Range(const automation::ClassInfo& info, automation::Ref<Worksheet> sheet, CellRect area);
  static automation::ClassInfo Describe();

  automation::Variant GetDefault(std::span<automation::Variant> args);
  automation::Variant PutDefault(std::span<automation::Variant> args);
  automation::Variant GetValue(std::span<automation::Variant> args);
  automation::Variant PutValue(std::span<automation::Variant> args);
  automation::Variant GetFormula(std::span<automation::Variant> args);
  automation::Variant GetHasFormula(std::span<automation::Variant> args);
  automation::Variant Find(std::span<automation::Variant> args);

  // The cell that _Default's row and column arguments name. Throws error 1004.
  CellAddress CellAt(const automation::Variant& row, const automation::Variant& column) const;
  automation::Ref<Range> CellRange(CellAddress address) const;
  // The single cell of this range. Throws error 1004 for a range of several cells.
  CellAddress SingleCell() const;

  automation::Ref<Worksheet> sheet_;
  CellRect area_;
};

}  // namespace vexa::worksheet
