// CellGrid: the cells of one worksheet, kept sparsely (only non-empty cells are stored).
//
// A cell holds a constant (text, number, date, Boolean or error value) or a formula with its
// current value. Rows run from 1 to 1,048,576 and columns from 1 to 16,384 (A to XFD), the
// limits of the spreadsheet. Cells are ordered row by row, left to right within a row.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "automation/variant.h"

namespace vexa::worksheet {

inline constexpr int32_t kMaxRow = 1048576;
inline constexpr int32_t kMaxColumn = 16384;

// The error values a cell can hold, as their automation failure codes (0x800A0000 + n).
inline constexpr int32_t kErrNull = static_cast<int32_t>(0x800A07D0);   // #NULL!  (2000)
inline constexpr int32_t kErrDiv0 = static_cast<int32_t>(0x800A07D7);   // #DIV/0! (2007)
inline constexpr int32_t kErrValue = static_cast<int32_t>(0x800A07DF);  // #VALUE! (2015)
inline constexpr int32_t kErrRef = static_cast<int32_t>(0x800A07E7);    // #REF!   (2023)
inline constexpr int32_t kErrName = static_cast<int32_t>(0x800A07ED);   // #NAME?  (2029)
inline constexpr int32_t kErrNum = static_cast<int32_t>(0x800A07F4);    // #NUM!   (2036)
inline constexpr int32_t kErrNA = static_cast<int32_t>(0x800A07FA);     // #N/A    (2042)

// The literal of an error value ("#N/A"), or nothing for another code.
std::optional<std::u16string> ErrorLiteral(int32_t code);
// The error value of a literal, in any case ("#n/a"), or nothing.
std::optional<int32_t> ErrorOfLiteral(std::u16string_view literal);

struct CellAddress {
  int32_t row = 1;
  int32_t column = 1;
  friend auto operator<=>(const CellAddress&, const CellAddress&) = default;
};

bool IsOnSheet(CellAddress address);
// "E10" for row 10, column 5. REQUIRES: IsOnSheet(address).
std::string AddressText(CellAddress address);
// The address of "E10" (column letters in any case), or nothing when the text is no address
// on the sheet.
std::optional<CellAddress> ParseAddress(std::string_view text);

struct Cell {
  // Empty, a string, a double, a Date, a Boolean or an error value. For a formula: its
  // current value.
  automation::Variant value;
  std::u16string formula;  // "=1+1"; empty for a constant

  bool HasFormula() const { return !formula.empty(); }
  // An empty constant: nothing is stored for it.
  bool IsEmpty() const { return !HasFormula() && value.IsEmpty(); }
};

class CellGrid {
 public:
  // The cell at `address`, or null for an empty one.
  const Cell* Find(CellAddress address) const;
  // Stores `cell`; an empty cell is removed. REQUIRES: IsOnSheet(address).
  void Set(CellAddress address, Cell cell);
  void Clear(CellAddress address) { cells_.erase(address); }

  const std::map<CellAddress, Cell>& cells() const { return cells_; }
  bool empty() const { return cells_.empty(); }

 private:
  std::map<CellAddress, Cell> cells_;
};

}  // namespace vexa::worksheet
