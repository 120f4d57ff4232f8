/*
 * Implements Connection. It parses its connection string, opens a foxtable::Database on Open and
 * drops it on Close, and runs statements through RunStatement. Execute wraps each result in a new
 * Recordset built from the library's Recordset class and keeps a weak pointer to its cursor. Close
 * can therefore close the record sets still alive without keeping any of them alive. is_open() is
 * simply whether a database is held.
 */
#include "connection.h"

#include <algorithm>
#include <limits>

#include "ado/connection_string.h"
#include "automation/type_library.h"
#include "class_members.h"
#include "provider.h"
#include "recordset.h"

namespace vexa::ado {

namespace {

// Connection.Execute binds no values: args[0] is the text, args[1] the by-reference
// RecordsAffected and args[2] the options.
Variant ExecuteMember(Connection& self, std::span<Variant> args) {
  int64_t affected = 0;
  Variant records = self.Execute(args[0].AsString(), {}, args[2].AsI4(), &affected);
  if (!args[1].IsMissing()) {
    args[1] = RecordsAffectedValue(affected);
  }
  return records;
}

}  // namespace

ClassInfo Connection::Describe() {
  return ClassBuilder<Connection>("Connection")
      .Property(
          "CursorLocation", VarType::kI4,
          [](Connection& self, std::span<Variant>) { return Variant(self.cursor_location_); },
          [](Connection& self, std::span<Variant> args) {
            // CursorLocationOf raises 3001 for anything but the server or client value, leaving
            // the property unchanged.
            self.cursor_location_ = CursorLocationOf(args[0]);
            return Done();
          })
      .Property("State", VarType::kI4,
                [](Connection& self, std::span<Variant>) {
                  return Variant(self.is_open() ? kStateOpen : kStateClosed);
                })
      .Method("Open", VarType::kEmpty,
              {Param("ConnectionString", VarType::kBstr).Optional(Variant(u"")),
               Param("UserID", VarType::kBstr).Optional(Variant(u"")),
               Param("Password", VarType::kBstr).Optional(Variant(u"")),
               Param("Options", VarType::kI4).Optional(Variant(kOptionUnspecified))},
              [](Connection& self, std::span<Variant> args) {
                // Only the connection string is used; UserID, Password and Options are accepted
                // and dropped here.
                self.Open(args[0].AsString());
                return Done();
              })
      .Method("Execute", VarType::kDispatch,
              {Param("CommandText", VarType::kBstr),
               Param("RecordsAffected", VarType::kVariant).ByRef().Optional(),
               Param("Options", VarType::kI4).Optional(Variant(kOptionUnspecified))},
              ExecuteMember)
      .Method("Close", VarType::kEmpty, {},
              [](Connection& self, std::span<Variant>) {
                self.Close();
                return Done();
              })
      .Property(
          "ConnectionString", VarType::kBstr,
          [](Connection& self, std::span<Variant>) { return Variant(self.connection_string_); },
          [](Connection& self, std::span<Variant> args) {
            // The string cannot change while the connection is open; that raises 3705.
            if (self.is_open()) RaiseAdoError(kAdoObjectOpen);
            self.connection_string_ = args[0].AsString();
            return Done();
          })
      .Default()
      .Build();
}

// New connections start with server-side cursors.
Connection::Connection(const ClassInfo& info) : Object(info), cursor_location_(kUseServer) {}

void Connection::Open(const std::u16string& connection_string) {
  if (is_open()) RaiseAdoError(kAdoObjectOpen);
  // A nonempty argument replaces the property before parsing, so a malformed string stays in
  // ConnectionString after the 3001.
  if (!connection_string.empty()) connection_string_ = connection_string;
  std::optional<ConnectionProperties> properties = ParseConnectionString(connection_string_);
  if (!properties) RaiseAdoError(kAdoInvalidArgument);
  // The database is opened only after the string parses; if OpenDataSource fails, `database_`
  // stays empty and the connection stays closed.
  database_.emplace(OpenDataSource(*properties));
}

void Connection::Close() {
  if (!is_open()) RaiseAdoError(kAdoObjectClosed);
  // Expired entries fail lock and are skipped; live cursors are closed before the database they
  // read goes away.
  for (const std::weak_ptr<Cursor>& tracked : cursors_) {
    if (std::shared_ptr<Cursor> cursor = tracked.lock()) cursor->Close();
  }
  cursors_.clear();
  database_.reset();
}

foxtable::Result Connection::Run(std::u16string_view sql,
                                 const std::vector<foxtable::Value>& parameters) {
  if (!is_open()) RaiseAdoError(kAdoInvalidConnection);
  return RunStatement(*database_, sql, parameters);
}

Variant Connection::Execute(std::u16string_view sql, const std::vector<foxtable::Value>& parameters,
                            int32_t options, int64_t* records_affected) {
  foxtable::Result result = Run(sql, parameters);
  *records_affected = result.records_affected;
  // The count is already stored when NoRecords returns Nothing, so RecordsAffected is still
  // filled.
  if (options != kOptionUnspecified && (options & kExecuteNoRecords) != 0) {
    return Variant(automation::Ref<automation::Dispatch>());
  }
  // The Recordset class comes from the same library as this connection's own class.
  auto records = automation::MakeRef<Recordset>(*Class()->library->FindClass("Recordset"));
  // Attach may return a null cursor, which Track ignores.
  Track(records->Attach(std::move(result), cursor_location_));
  return Variant(records);
}

Variant RecordsAffectedValue(int64_t count) {
  // For example, 3000000000 exceeds 2147483647 and comes back as the double 3e9.
  if (count <= std::numeric_limits<int32_t>::max()) return Variant(int32_t(count));
  return Variant(double(count));
}

void Connection::Track(std::shared_ptr<Cursor> cursor) {
  if (!cursor) return;
  // Expired entries are removed before each addition, so the list grows only with cursors still
  // alive.
  std::erase_if(cursors_, [](const std::weak_ptr<Cursor>& tracked) { return tracked.expired(); });
  cursors_.push_back(std::move(cursor));
}

}  // namespace vexa::ado
