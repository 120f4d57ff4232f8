// Connection: an open data source of the FoxPro data provider, on which statements run.
//
// Members: ConnectionString (the default member; "Provider=VFPOLEDB.1;Data Source=<folder>;
// ..." as connection_string.h reads it), CursorLocation (2 server-side, the default, or 3
// client-side; given to the record sets it makes), State (0 closed, 1 open),
// Open([ConnectionString], [UserID], [Password], [Options]) (an empty or missing connection
// string uses the ConnectionString property; user, password and options are accepted and
// ignored, and the call returns when the connection is open), Execute(CommandText,
// [RecordsAffected], [Options]) and Close.
//
// Execute runs one statement and returns a record set: open on the rows of a SELECT, closed
// for another statement, Nothing when Options holds adExecuteNoRecords (128). A variable
// passed as RecordsAffected receives the number of rows the statement inserted, changed,
// deleted or selected, as a 32-bit integer. Nothing is kept between statements: each one
// reads the tables as they are on disk at that moment.
//
// Close closes the record sets the connection made that are still open. Errors: 3705 for Open
// or a new ConnectionString while open, 3704 for Close while closed, 3709 for Execute while
// closed, 3001 for an unknown cursor location or a malformed connection string, 3706 for
// another provider, and the provider's failures (provider.h) for a missing folder and for
// statements that fail.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cursor.h"
#include "automation/object.h"
#include "foxtable/database.h"

namespace vexa::ado {

class Connection : public automation::Object {
 public:
  static automation::ClassInfo Describe();
  explicit Connection(const automation::ClassInfo& info);

  // Opens the connection; an empty `connection_string` means the ConnectionString property.
  void Open(const std::u16string& connection_string);
  void Close();
  bool is_open() const { return database_.has_value(); }

  // Runs one statement; 3709 when the connection is closed.
  foxtable::Result Run(std::u16string_view sql, const std::vector<foxtable::Value>& parameters);

  // Runs one statement and returns its record set as Execute does; `records_affected`
  // receives the count.
  automation::Variant Execute(std::u16string_view sql,
                              const std::vector<foxtable::Value>& parameters, int32_t options,
                              int64_t* records_affected);

  // Makes `cursor` (possibly null) one of the record sets that Close closes.
  void Track(std::shared_ptr<Cursor> cursor);

 private:
  std::u16string connection_string_;
  int32_t cursor_location_;
  std::optional<foxtable::Database> database_;
  std::vector<std::weak_ptr<Cursor>> cursors_;
};

// The count given back as RecordsAffected: a 32-bit integer (a double beyond its range).
automation::Variant RecordsAffectedValue(int64_t count);

}  // namespace vexa::ado
