#include "runtime/excel/sheet_conversion.h"

#include <optional>
#include <vector>

#include "automation/conversion.h"
#include "automation/error.h"

namespace vexa::runtime {
namespace {

using automation::DispId;
using automation::Ref;
using automation::Variant;

// The spreadsheet's dispatch identifiers.
constexpr DispId kCells = 0xEE;        // Worksheet.Cells
constexpr DispId kDefault = 0;         // Range._Default(RowIndex, ColumnIndex)
constexpr DispId kFind = 0x18E;        // Range.Find
constexpr DispId kRow = 0x101;         // Range.Row
constexpr DispId kColumn = 0xF0;       // Range.Column
constexpr DispId kHasFormula = 0x10A;  // Range.HasFormula

// The spreadsheet's search options.
constexpr int32_t kByRows = 1;
constexpr int32_t kByColumns = 2;
constexpr int32_t kPrevious = 2;

Variant Call(const Variant& object, DispId member, unsigned kind, std::vector<Variant> args) {
  Ref<automation::Dispatch> target = automation::ToObject(object);
  if (!target) automation::RaiseError(automation::kErrObjectNotSet);
  return target->Invoke(member, kind, args);
}

Variant Get(const Variant& object, DispId member, std::vector<Variant> args = {}) {
  return Call(object, member, automation::kGet, std::move(args));
}

// The last non-empty cell of the sheet in `order`, searching backwards from the first cell.
Variant FindLast(const Variant& sheet, int32_t order) {
  Variant missing = Variant::Missing();
  return Call(Get(sheet, kCells), kFind, automation::kMethod,
              {Variant(u"*"), missing, missing, missing, Variant(order), Variant(kPrevious)});
}

// The text of `cell` when it holds a text constant.
std::optional<std::u16string> TextConstant(const Variant& cell) {
  Variant value = automation::ValueOf(cell);
  if (value.type() != automation::VarType::kBstr) return std::nullopt;
  if (automation::ToBool(Get(cell, kHasFormula))) return std::nullopt;
  return value.AsString();
}

}  // namespace

Variant LastCellOf(const Variant& sheet) {
  int32_t row = 0;
  int32_t column = 0;
  try {
    row = automation::ToI4(Get(FindLast(sheet, kByRows), kRow));
  } catch (const automation::AutomationError&) {
    // No cell found: the row stays 0.
  }
  try {
    column = automation::ToI4(Get(FindLast(sheet, kByColumns), kColumn));
  } catch (const automation::AutomationError&) {
    // No cell found: the column stays 0.
  }
  try {
    Variant cell = Get(Get(sheet, kCells), kDefault, {Variant(row), Variant(column)});
    if (cell.type() == automation::VarType::kDispatch) return cell;
  } catch (const automation::AutomationError&) {
    // Row or column 0 is refused: no cell.
  }
  return Variant(Ref<automation::Dispatch>());
}

void ConvertSheetText(const Variant& sheet, TextConversion convert) {
  Variant last = LastCellOf(sheet);
  int32_t rows = automation::ToI4(Get(last, kRow));
  int32_t columns = automation::ToI4(Get(last, kColumn));
  Variant cells = Get(sheet, kCells);
  for (int32_t row = 1; row <= rows; ++row) {
    for (int32_t column = 1; column <= columns; ++column) {
      std::optional<std::u16string> text =
          TextConstant(Get(cells, kDefault, {Variant(row), Variant(column)}));
      if (!text) continue;
      std::u16string converted = convert(*text);
      if (converted == *text) continue;
      // The apostrophe makes the spreadsheet keep the string as text, exactly as given,
      // instead of reading it as a number, date or formula the way typed input is read.
      Call(cells, kDefault, automation::kPut,
           {Variant(row), Variant(column), Variant(u"'" + converted)});
    }
  }
}

}  // namespace vexa::runtime
