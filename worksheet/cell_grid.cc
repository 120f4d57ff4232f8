/*
 * Holds the error-literal table, the sheet-address conversions and the sparse cell map.
 * ErrorLiteral and ErrorOfLiteral search the same seven-entry table in opposite directions.
 * AddressText and ParseAddress convert between a CellAddress and its letters-and-digits form.
 * CellGrid keeps only non-empty cells, in a map ordered by row, then column.
 */
#include "worksheet/cell_grid.h"

#include <array>
#include <utility>

#include "platform/text/ascii.h"

namespace vexa::worksheet {
namespace {

struct ErrorName {
  int32_t code;
  const char16_t* literal;
};

constexpr std::array<ErrorName, 7> kErrorNames = {{
    {kErrNull, u"#NULL!"},
    {kErrDiv0, u"#DIV/0!"},
    {kErrValue, u"#VALUE!"},
    {kErrRef, u"#REF!"},
    {kErrName, u"#NAME?"},
    {kErrNum, u"#NUM!"},
    {kErrNA, u"#N/A"},
}};

}  // namespace

std::optional<std::u16string> ErrorLiteral(int32_t code) {
  for (const ErrorName& name : kErrorNames) {
    if (name.code == code) return std::u16string(name.literal);
  }
  return std::nullopt;
}

std::optional<int32_t> ErrorOfLiteral(std::u16string_view literal) {
  for (const ErrorName& name : kErrorNames) {
    // The comparison ignores case, so "#n/a" gives kErrNA.
    if (platform::EqualsIgnoreCase(literal, name.literal)) return name.code;
  }
  return std::nullopt;
}

bool IsOnSheet(CellAddress address) {
  return address.row >= 1 && address.row <= kMaxRow && address.column >= 1 &&
         address.column <= kMaxColumn;
}

std::string AddressText(CellAddress address) {
  std::string letters;
  // Bijective base 26 with no zero digit. Column 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A",
  // so "AB".
  for (int32_t column = address.column; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters + std::to_string(address.row);
}

std::optional<CellAddress> ParseAddress(std::string_view text) {
  size_t i = 0;
  int64_t column = 0;
  // At most four letters are read; a fifth letter is then checked as a digit and fails. "XFD"
  // gives 24*676 + 6*26 + 4 = 16384, the last column.
  for (; i < text.size() && i < 4; ++i) {
    char c = platform::AsciiUpper(text[i]);
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
  }
  size_t digits = text.size() - i;
  // Seven digits keep the row below 10,000,000, so neither the int64 sum nor the int32 cast can
  // overflow. Row 0 is rejected by IsOnSheet.
  if (i == 0 || digits == 0 || digits > 7) return std::nullopt;
  int64_t row = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    row = row * 10 + (text[i] - '0');
  }
  CellAddress address{static_cast<int32_t>(row), static_cast<int32_t>(column)};
  if (row > kMaxRow || column > kMaxColumn || !IsOnSheet(address)) return std::nullopt;
  return address;
}

const Cell* CellGrid::Find(CellAddress address) const {
  auto found = cells_.find(address);
  return found == cells_.end() ? nullptr : &found->second;
}

void CellGrid::Set(CellAddress address, Cell cell) {
  // Erasing empty cells keeps the map holding only non-empty cells, which is what empty() and
  // cells() report.
  if (cell.IsEmpty()) {
    cells_.erase(address);
  } else {
    cells_.insert_or_assign(address, std::move(cell));
  }
}

}  // namespace vexa::worksheet
