// The spreadsheet's search for a cell by its content (the work behind Range.Find).
//
// The search runs through the cells of an area in an order (row by row or column by column),
// forwards or backwards, starting just after (or before) a given cell and wrapping round at
// the end of the area, so that the start cell itself is looked at last. It looks at the
// cell's formula (the constant's text for a constant) or at its value's text; a cell whose
// text is empty never matches. The pattern knows the wildcards * (any run of characters),
// ? (any one character) and ~ (the next character literally); it must match the whole text
// or any part of it. Without match case, letters of ASCII and Latin-1 compare in either
// case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "automation/conversion.h"
#include "worksheet/cell_grid.h"

namespace vexa::worksheet {

// The spreadsheet's numbers for the search options.
enum class LookIn : int32_t { kFormulas = -4123, kValues = -4163, kComments = -4144 };
enum class LookAt : int32_t { kWhole = 1, kPart = 2 };
enum class SearchOrder : int32_t { kByRows = 1, kByColumns = 2 };
enum class SearchDirection : int32_t { kNext = 1, kPrevious = 2 };

// A rectangle of cells, both corners included.
struct CellRect {
  CellAddress first;
  CellAddress last;

  bool Contains(CellAddress address) const {
    return address.row >= first.row && address.row <= last.row && address.column >= first.column &&
           address.column <= last.column;
  }
  bool IsSingleCell() const { return first == last; }
};

struct SearchOptions {
  std::u16string what;
  LookIn look_in = LookIn::kFormulas;
  LookAt look_at = LookAt::kPart;
  SearchOrder order = SearchOrder::kByRows;
  SearchDirection direction = SearchDirection::kNext;
  bool match_case = false;
};

// True when `pattern` matches `text` as described above.
bool MatchesPattern(std::u16string_view text, std::u16string_view pattern, LookAt look_at,
                    bool match_case);

// The text of `cell` that a search with `look_in` looks at (empty for comments: the
// stand-in keeps none). Numbers and dates are written in `locale`.
std::u16string SearchedText(const Cell& cell, LookIn look_in, const automation::Locale& locale);

// The next matching cell of `area` after `start` in the options' order and direction, or
// nothing. REQUIRES: area.Contains(start).
std::optional<CellAddress> FindCell(const CellGrid& cells, const CellRect& area, CellAddress start,
                                    const SearchOptions& options);

}  // namespace vexa::worksheet
