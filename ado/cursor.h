// Cursor: the rows a record set holds and its position among them. The Recordset, and the
// Fields and Field objects taken from it, share one cursor, so a Field always reads the
// record set's current record. Closing it (the record set's Close, or its connection's)
// releases the rows; every later use is error 3704.
#pragma once

#include <cstdint>

#include "automation/variant.h"
#include "foxtable/database.h"

namespace vexa::ado {

class Cursor {
 public:
  // A cursor on the first row of `result`. RecordCount reports the number of rows when
  // `count_known` (a client-side cursor), else -1, as a forward-only cursor does.
  Cursor(foxtable::Result result, bool count_known);

  bool is_open() const { return open_; }
  void Close();

  // Each of the following raises 3704 once the cursor is closed.
  // BOF and EOF are both true for a record set without rows; only EOF after the last row.
  bool bof() const;
  bool eof() const;
  void MoveFirst();  // 3021 when there are no rows
  void MoveNext();   // 3021 when EOF is already true
  int32_t RecordCount() const;

  int32_t column_count() const;
  const foxtable::Column& column(int32_t index) const;
  // The column named by the string `index` (any case) or numbered by `index` from 0; 3265
  // when there is none.
  int32_t ColumnIndex(const automation::Variant& index) const;
  // The value of column `index` in the current record; 3021 at BOF or EOF.
  automation::Variant Value(int32_t index) const;

 private:
  void CheckOpen() const;

  foxtable::Result result_;
  bool count_known_;
  bool open_ = true;
  size_t position_ = 0;
};

}  // namespace vexa::ado
