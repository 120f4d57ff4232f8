/*
 * Keeps a statement's result rows with a position among them and answers every record-set question
 * from that pair. Each accessor checks first that the cursor is open. Close drops the rows, so
 * after it every call raises 3704.
 */
#include "cursor.h"

#include <string_view>

#include "ado/ado_errors.h"
#include "automation/conversion.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"
#include "variant_values.h"

namespace vexa::ado {

Cursor::Cursor(foxtable::Result result, bool count_known)
    : result_(std::move(result)), count_known_(count_known) {}

void Cursor::Close() {
  open_ = false;
  result_ = foxtable::Result();
}

void Cursor::CheckOpen() const {
  if (!open_) RaiseAdoError(kAdoObjectClosed);
}

bool Cursor::bof() const {
  CheckOpen();
  // The position never goes before row 0, since MoveFirst sets it to 0 and MoveNext only raises
  // it; so BOF is true only without rows.
  return result_.rows.empty();
}

bool Cursor::eof() const {
  CheckOpen();
  // The position equals the row count after MoveNext from the last row.
  return position_ >= result_.rows.size();
}

void Cursor::MoveFirst() {
  CheckOpen();
  if (result_.rows.empty()) RaiseAdoError(kAdoNoCurrentRecord);
  position_ = 0;
}

void Cursor::MoveNext() {
  // eof makes the open check too, so a closed cursor raises 3704 rather than 3021.
  if (eof()) RaiseAdoError(kAdoNoCurrentRecord);
  ++position_;
}

int32_t Cursor::RecordCount() const {
  CheckOpen();
  return count_known_ ? int32_t(result_.rows.size()) : -1;
}

int32_t Cursor::column_count() const {
  CheckOpen();
  return int32_t(result_.columns.size());
}

const foxtable::Column& Cursor::column(int32_t index) const {
  CheckOpen();
  // at() throws std::out_of_range for an index outside the columns, not an ADO error.
  return result_.columns.at(size_t(index));
}

int32_t Cursor::ColumnIndex(const automation::Variant& index) const {
  CheckOpen();
  const automation::Variant& key = index.Deref();
  if (key.type() == automation::VarType::kBstr) {
    // Column names are UTF-8 and the automation string is UTF-16, so the name is converted before
    // the case-blind comparison; the first match wins.
    std::string name = platform::Utf16ToUtf8(key.AsString());
    for (size_t i = 0; i < result_.columns.size(); ++i) {
      if (platform::EqualsIgnoreCase(result_.columns[i].name, name)) return int32_t(i);
    }
    RaiseAdoError(kAdoItemNotFound);
  }
  // Any variant other than a string is converted with ToI4 and must fall in [0, column count).
  int32_t ordinal = automation::ToI4(key);
  if (ordinal < 0 || size_t(ordinal) >= result_.columns.size()) RaiseAdoError(kAdoItemNotFound);
  return ordinal;
}

automation::Variant Cursor::Value(int32_t index) const {
  if (eof()) RaiseAdoError(kAdoNoCurrentRecord);
  return ToVariant(result_.rows[position_].at(size_t(index)));
}

}  // namespace vexa::ado
