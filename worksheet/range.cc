/*
 * Implements the Range automation object: a rectangle of cells (area_) that reads, writes and
 * searches the grid of the Worksheet it holds. Describe registers each member under its dispatch
 * identifier. _Default either indexes a cell relative to the area's first cell, returning a new
 * one-cell Range, or falls through to Value. Value, Formula and writes work only on one-cell
 * ranges, while HasFormula and Find cover the whole area. Find stores where to look, whole or
 * part, and the order on the sheet, so every Range of that sheet sees them on later calls.
 */
#include "worksheet/range.h"

#include "automation/conversion.h"
#include "automation/error.h"
#include "platform/codepage/utf.h"
#include "worksheet/cell_entry.h"
#include "worksheet/dispids.h"

namespace vexa::worksheet {
namespace {

using automation::Param;
using automation::Ref;
using automation::Variant;
using automation::VarType;

// Raises the application-defined error with no message of its own; it is used for bad indexes, bad
// column letters and cells off the sheet.
[[noreturn]] void RaiseApplicationError() {
  automation::RaiseError(kErrApplicationDefined);
}

// Raises the same error number as RaiseApplicationError, but with the text the spreadsheet shows
// when Find fails.
[[noreturn]] void RaiseFindError() {
  automation::RaiseError(kErrApplicationDefined,
                         u"Unable to get the Find property of the Range class");
}

// An index counted from 1 at `origin`, as an address component; nothing when off the sheet.
int64_t Offset(int32_t origin, int32_t index) {
  // Index 1 is the origin itself and 0 is the cell before it: from row 10, index 0 gives 9. The
  // sum is widened so CellAt can check it against the sheet.
  return int64_t{origin} + index - 1;
}

// The column of a column argument: a number, or column letters ("E").
int32_t ColumnIndex(const Variant& column) {
  Variant value = automation::ValueOf(column);
  if (value.type() != VarType::kBstr) return automation::ToI4(value);
  // Appending row 1 lets the address parser read the letters alone: "E" becomes "E1", which is
  // column 5.
  std::optional<CellAddress> address = ParseAddress(platform::Utf16ToUtf8(value.AsString()) + "1");
  if (!address) RaiseApplicationError();
  return address->column;
}

// An enumeration argument: the given value when it is one of `allowed`, else error 1004.
template <typename Enum>
Enum EnumArgument(const Variant& value, std::initializer_list<Enum> allowed) {
  int32_t number = automation::ToI4(value);
  for (Enum candidate : allowed) {
    if (static_cast<int32_t>(candidate) == number) return candidate;
  }
  // This is reached only when no allowed value matched. The call never returns, so the function
  // needs no return here.
  RaiseFindError();
}

}  // namespace

Range::Range(const automation::ClassInfo& info, Ref<Worksheet> sheet, CellRect area)
    : Object(info), sheet_(std::move(sheet)), area_(area) {}

// Every Range of a sheet shares the one sheet reference, so all of them see the same grid and the
// same remembered search.
Ref<Range> Range::Create(Ref<Worksheet> sheet, CellRect area) {
  return Ref<Range>(new Range(Info(), std::move(sheet), area));
}

const automation::ClassInfo& Range::Info() {
  // Built on first use and then shared by every Range.
  static const automation::ClassInfo info = Describe();
  return info;
}

automation::ClassInfo Range::Describe() {
  // Parameters built this way arrive as missing variants when the caller leaves them out.
  auto optional = [](std::string name) {
    return Param(std::move(name), VarType::kVariant).Optional();
  };
  return automation::ClassBuilder<Range>("Range")
      .Property("_Default", VarType::kVariant, &Range::GetDefault, &Range::PutDefault,
                {optional("RowIndex"), optional("ColumnIndex")})
      .Id(kDispIdDefault)
      .Property("Formula", VarType::kVariant, &Range::GetFormula)
      .Id(kDispIdFormula)
      .Property("HasFormula", VarType::kVariant, &Range::GetHasFormula)
      .Id(kDispIdHasFormula)
      .Property("Row", VarType::kI4,
                [](Range& self, std::span<Variant>) { return Variant(self.area_.first.row); })
      .Id(kDispIdRow)
      .Property("Column", VarType::kI4,
                [](Range& self, std::span<Variant>) { return Variant(self.area_.first.column); })
      .Id(kDispIdColumn)
      .Property("Cells", VarType::kDispatch,
                [](Range& self, std::span<Variant>) {
                  // A fresh Range over the same sheet and area, so Cells of a cell is that same
                  // cell.
                  return Variant(Range::Create(self.sheet_, self.area_));
                })
      .Id(kDispIdCells)
      .Method("Find", VarType::kVariant,
              {Param("What", VarType::kVariant), optional("After"), optional("LookIn"),
               optional("LookAt"), optional("SearchOrder"), optional("SearchDirection"),
               optional("MatchCase"), optional("MatchByte"), optional("SearchFormat")},
              &Range::Find)
      .Id(kDispIdFind)
      // Last: Id() renames every member holding the last member's number, and Value's
      // number 6 is also the number the builder gives the sixth member.
      .Property("Value", VarType::kVariant, &Range::GetValue, &Range::PutValue,
                {optional("RangeValueDataType")})
      .Id(kDispIdValue)
      .NotCreatable()
      .Build();
}

CellAddress Range::CellAt(const Variant& row, const Variant& column) const {
  int64_t r, c;
  // A column given without a row raises the error.
  if (row.IsMissing()) RaiseApplicationError();
  if (column.IsMissing()) {
    // The n-th cell counted across the rows of the range.
    int64_t width = int64_t{area_.last.column} - area_.first.column + 1;
    int64_t n = int64_t{automation::ToI4(row)} - 1;
    // This is floor division, so a negative index steps up rows while the column stays inside the
    // area. For width 3 and n = -1, down is -1 and the column offset is 2. On the whole sheet,
    // index kMaxColumn + 2 gives n = kMaxColumn + 1 and down = 1, which is row 2, column 2.
    int64_t down = n >= 0 ? n / width : -((-n + width - 1) / width);
    r = area_.first.row + down;
    c = area_.first.column + (n - down * width);
  } else {
    // Both indexes count from the area's first cell and may leave the area. From E10, the pair (0,
    // -2) gives row 9, column 2.
    r = Offset(area_.first.row, automation::ToI4(row));
    c = Offset(area_.first.column, ColumnIndex(column));
  }
  // Results are checked against the sheet only here, so an address outside the area but on the
  // sheet is accepted.
  if (r < 1 || r > kMaxRow || c < 1 || c > kMaxColumn) RaiseApplicationError();
  return CellAddress{static_cast<int32_t>(r), static_cast<int32_t>(c)};
}

Ref<Range> Range::CellRange(CellAddress address) const {
  return Range::Create(sheet_, CellRect{address, address});
}

CellAddress Range::SingleCell() const {
  // This guards Value, Formula and PutValue; HasFormula and Find handle many cells themselves.
  if (!area_.IsSingleCell()) {
    automation::RaiseError(kErrApplicationDefined,
                           u"The worksheet stand-in reads and writes single cells only");
  }
  return area_.first;
}

Variant Range::GetDefault(std::span<Variant> args) {
  // With no index, the default member is the range's own value.
  if (args[0].IsMissing() && args[1].IsMissing()) return GetValue(args.first(0));
  return Variant(CellRange(CellAt(args[0], args[1])));
}

Variant Range::PutDefault(std::span<Variant> args) {
  // For a put, the value arrives after the two indexes. subspan(1) drops the row so that PutValue
  // still finds the value as the last argument.
  if (args[0].IsMissing() && args[1].IsMissing()) return PutValue(args.subspan(1));
  CellRange(CellAt(args[0], args[1]))->PutValue(args.subspan(1));
  return Variant();
}

Variant Range::GetValue(std::span<Variant>) {
  const Cell* cell = sheet_->cells().Find(SingleCell());
  // A cell absent from the grid reads as Empty.
  return cell == nullptr ? Variant() : cell->value;
}

// The value is the last argument (after the unused RangeValueDataType).
Variant Range::PutValue(std::span<Variant> args) {
  CellAddress address = SingleCell();
  // EnterValue decides what is stored; a written string is entered as typed input, as the range
  // tests show.
  sheet_->cells().Set(address, EnterValue(args.back()));
  return Variant();
}

Variant Range::GetFormula(std::span<Variant>) {
  const Cell* cell = sheet_->cells().Find(SingleCell());
  if (cell == nullptr) return Variant(std::u16string());
  // Returns the text Find would look at in formulas, in the user's locale. For a constant cell
  // this is the value as text: "y" reads back as "y".
  return Variant(SearchedText(*cell, LookIn::kFormulas, automation::UserLocale()));
}

Variant Range::GetHasFormula(std::span<Variant>) {
  if (area_.IsSingleCell()) {
    const Cell* cell = sheet_->cells().Find(area_.first);
    return Variant(cell != nullptr && cell->HasFormula());
  }
  // Widened to 64 bits because the whole sheet has kMaxRow times kMaxColumn cells.
  int64_t total = (int64_t{area_.last.row} - area_.first.row + 1) *
                  (int64_t{area_.last.column} - area_.first.column + 1);
  int64_t formulas = 0;
  // Only stored cells are visited, so the work follows the grid's size, not the area's size.
  for (const auto& [address, cell] : sheet_->cells().cells()) {
    if (area_.Contains(address) && cell.HasFormula()) ++formulas;
  }
  if (formulas == 0) return Variant(false);
  if (formulas == total) return Variant(true);
  return Variant::Null();
}

Variant Range::Find(std::span<Variant> args) {
  // LookIn, LookAt and SearchOrder are written to the sheet when given, so later calls that omit
  // them reuse them.
  SearchOptions& remembered = sheet_->remembered_search();
  if (!args[2].IsMissing()) {
    remembered.look_in =
        EnumArgument(args[2], {LookIn::kFormulas, LookIn::kValues, LookIn::kComments});
  }
  if (!args[3].IsMissing()) {
    remembered.look_at = EnumArgument(args[3], {LookAt::kWhole, LookAt::kPart});
  }
  if (!args[4].IsMissing()) {
    remembered.order = EnumArgument(args[4], {SearchOrder::kByRows, SearchOrder::kByColumns});
  }
  // The copy takes the merged settings. What, the direction and match case go only into the copy
  // and are not remembered.
  SearchOptions options = remembered;
  options.what = automation::ToString(args[0]);
  if (!args[5].IsMissing()) {
    options.direction = EnumArgument(args[5], {SearchDirection::kNext, SearchDirection::kPrevious});
  }
  if (!args[6].IsMissing()) options.match_case = automation::ToBool(args[6]);

  CellAddress start = area_.first;
  if (!args[1].IsMissing()) {
    // Only Row and Column are read from After, by dispatch identifier. The search starts after
    // that cell, or after the area's first cell when After is missing.
    Ref<automation::Dispatch> after = automation::ToObject(args[1]);
    if (!after) RaiseFindError();
    start.row = automation::ToI4(after->Invoke(kDispIdRow, automation::kGet, {}));
    start.column = automation::ToI4(after->Invoke(kDispIdColumn, automation::kGet, {}));
    if (!area_.Contains(start)) RaiseFindError();
  }
  std::optional<CellAddress> found = FindCell(sheet_->cells(), area_, start, options);
  // When nothing is found, Find returns an empty object reference instead of raising.
  if (!found) return Variant(Ref<automation::Dispatch>());
  return Variant(CellRange(*found));
}

}  // namespace vexa::worksheet
