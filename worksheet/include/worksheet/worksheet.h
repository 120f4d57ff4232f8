// Worksheet: the stand-in for the spreadsheet's worksheet object, over a CellGrid.
//
// Members (by name in any case, or by the spreadsheet's dispatch identifiers, dispids.h):
//   Cells   property get: a Range covering every cell of the sheet (range.h)
//
// The sheet also remembers the search settings that Range.Find keeps between calls (where
// to look, whole or part, the order), as the spreadsheet does; they start as formulas, part,
// by rows. Worksheets are not creatable by programmatic identifier: a test or a program
// makes one with Create and hands it to the code under test.
#pragma once

#include "automation/object.h"
#include "worksheet/cell_grid.h"
#include "worksheet/cell_search.h"

namespace vexa::worksheet {

class Worksheet : public automation::Object {
 public:
  static automation::Ref<Worksheet> Create(CellGrid cells = {});
  static const automation::ClassInfo& Info();

  CellGrid& cells() { return cells_; }
  const CellGrid& cells() const { return cells_; }
  // The settings that Find uses when its caller leaves them out (what() is not used).
  SearchOptions& remembered_search() { return remembered_search_; }

 private:
  Worksheet(const automation::ClassInfo& info, CellGrid cells);
  static automation::ClassInfo Describe();

  CellGrid cells_;
  SearchOptions remembered_search_;
};

}  // namespace vexa::worksheet
