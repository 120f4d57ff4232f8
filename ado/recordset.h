// Recordset: the rows a statement selected, read one record at a time.
//
// A record set made by Connection.Execute (or Command.Execute) is open on the first row of
// the statement's result; for a statement that selects nothing (UPDATE, INSERT, ...) it is
// closed. A new "ADODB.Recordset" is closed until its Open runs a statement on a connection
// (an open Connection object, or a connection string for a connection of its own).
//
// Members: Fields (the default member), EOF, BOF, RecordCount (the number of rows with a
// client-side cursor, -1 with a server-side one), MoveFirst, MoveNext, State, CursorLocation,
// Open(Source, [ActiveConnection], [CursorType], [LockType], [Options]) and Close. The rows
// are a snapshot taken when the statement ran; moving never reads the table again. Errors:
// 3704 for a member of a closed record set (Close too), 3705 for Open of an open one, 3021
// for MoveFirst without rows and MoveNext past the end, 3709 without an open connection.
#pragma once

#include <memory>

#include "cursor.h"
#include "automation/object.h"

namespace vexa::ado {

class Recordset : public automation::Object {
 public:
  static automation::ClassInfo Describe();
  explicit Recordset(const automation::ClassInfo& info);

  // Opens the record set on `result` when it is a query; leaves it closed otherwise. Returns
  // the cursor (null when closed) so the connection can close it with itself.
  // REQUIRES: the record set is closed.
  std::shared_ptr<Cursor> Attach(foxtable::Result result, int32_t cursor_location);

 private:
  Cursor& Current() const;  // 3704 when closed
  void Open(const automation::Variant& source, const automation::Variant& connection);
  void Close();

  std::shared_ptr<Cursor> cursor_;  // null or closed while the record set is closed
  int32_t cursor_location_;
};

}  // namespace vexa::ado
