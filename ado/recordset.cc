/*
 * Implements the Recordset automation class over a shared Cursor. Describe binds each property and
 * method to a lambda, and the reading members go through Current, which raises 3704 unless a
 * cursor exists and is open. A cursor comes from Attach, which Open calls here. Open then hands it
 * to the connection through Track so the connection can close it with itself. Close closes the
 * cursor and drops the pointer; Fields and Field objects still sharing it then see it closed.
 */
#include "recordset.h"

#include "automation/conversion.h"
#include "automation/type_library.h"
#include "class_members.h"
#include "connection.h"
#include "fields.h"

namespace vexa::ado {

ClassInfo Recordset::Describe() {
  return ClassBuilder<Recordset>("Recordset")
      .Property("BOF", VarType::kBool,
                [](Recordset& self, std::span<Variant>) { return Variant(self.Current().bof()); })
      .Property("EOF", VarType::kBool,
                [](Recordset& self, std::span<Variant>) { return Variant(self.Current().eof()); })
      .Property(
          "RecordCount", VarType::kI4,
          [](Recordset& self, std::span<Variant>) { return Variant(self.Current().RecordCount()); })
      .Property("State", VarType::kI4,
                [](Recordset& self, std::span<Variant>) {
                  // State must not raise while closed, so it tests the pointer itself instead of
                  // calling Current.
                  bool open = self.cursor_ && self.cursor_->is_open();
                  return Variant(open ? kStateOpen : kStateClosed);
                })
      .Property(
          "CursorLocation", VarType::kI4,
          [](Recordset& self, std::span<Variant>) { return Variant(self.cursor_location_); },
          [](Recordset& self, std::span<Variant> args) {
            // The setter works even while open, but it affects only the next Open, because the
            // cursor's count mode was fixed when it was made.
            self.cursor_location_ = CursorLocationOf(args[0]);
            return Done();
          })
      .Method("MoveFirst", VarType::kEmpty, {},
              [](Recordset& self, std::span<Variant>) {
                self.Current().MoveFirst();
                return Done();
              })
      .Method("MoveNext", VarType::kEmpty, {},
              [](Recordset& self, std::span<Variant>) {
                self.Current().MoveNext();
                return Done();
              })
      .Method("Open", VarType::kEmpty,
              {Param("Source", VarType::kVariant),
               Param("ActiveConnection", VarType::kVariant).Optional(),
               Param("CursorType", VarType::kI4).Optional(Variant(int32_t(-1))),
               Param("LockType", VarType::kI4).Optional(Variant(int32_t(-1))),
               Param("Options", VarType::kI4).Optional(Variant(kOptionUnspecified))},
              [](Recordset& self, std::span<Variant> args) {
                // CursorType, LockType and Options are accepted to match ADO's signature, but only
                // Source and ActiveConnection reach Open.
                self.Open(args[0], args[1]);
                return Done();
              })
      .Method("Close", VarType::kEmpty, {},
              [](Recordset& self, std::span<Variant>) {
                self.Close();
                return Done();
              })
      .Property("Fields", VarType::kDispatch,
                [](Recordset& self, std::span<Variant>) {
                  // Called only for its 3704 check, so a closed record set hands out no Fields
                  // object.
                  self.Current();
                  const ClassInfo* fields = self.Class()->library->FindClass("Fields");
                  return Variant(automation::MakeRef<Fields>(*fields, self.cursor_));
                })
      .Default()
      .Build();
}

Recordset::Recordset(const ClassInfo& info) : Object(info), cursor_location_(kUseServer) {}

std::shared_ptr<Cursor> Recordset::Attach(foxtable::Result result, int32_t cursor_location) {
  cursor_location_ = cursor_location;
  // A statement that selects nothing gives no cursor, and nullptr is what the caller passes to
  // Track.
  if (!result.is_query) return nullptr;
  // Only a client-side location makes RecordCount report the row count instead of -1.
  cursor_ = std::make_shared<Cursor>(std::move(result), cursor_location == kUseClient);
  return cursor_;
}

Cursor& Recordset::Current() const {
  if (!cursor_ || !cursor_->is_open()) RaiseAdoError(kAdoObjectClosed);
  return *cursor_;
}

void Recordset::Open(const Variant& source, const Variant& connection) {
  // A cursor already closed by its connection counts as closed, so Open may run again.
  if (cursor_ && cursor_->is_open()) RaiseAdoError(kAdoObjectOpen);
  if (source.Deref().type() != VarType::kBstr) RaiseAdoError(kAdoInvalidArgument);
  Ref<Connection> target;
  const Variant& given = connection.Deref();
  if (given.type() == VarType::kDispatch) {
    // An object that is not a Connection gives a null Ref and raises 3709.
    target = Ref<Connection>(dynamic_cast<Connection*>(given.AsObject().get()));
    if (!target) RaiseAdoError(kAdoInvalidConnection);
  } else if (given.type() == VarType::kBstr) {
    // A string is taken as a connection string for a new Connection opened just for this record
    // set.
    target = automation::MakeRef<Connection>(*Class()->library->FindClass("Connection"));
    target->Open(given.AsString());
  } else {
    RaiseAdoError(kAdoInvalidConnection);
  }
  // Open binds no values to the statement.
  foxtable::Result result = target->Run(source.Deref().AsString(), {});
  // The location current at Open is used, so a CursorLocation set before Open decides RecordCount.
  target->Track(Attach(std::move(result), cursor_location_));
}

void Recordset::Close() {
  // Current raises 3704 on a closed record set, so a second Close is an error.
  Current().Close();
  cursor_.reset();
}

}  // namespace vexa::ado
