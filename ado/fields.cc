/*
 * Exposes a cursor's columns to automation callers as Fields and Field objects. Each object shares
 * the Recordset's cursor. A Field stores only a column number, so each read of its Value goes
 * through the cursor's current position and sees every later move or close.
 */
#include "fields.h"

#include "automation/type_library.h"
#include "class_members.h"
#include "platform/codepage/utf.h"

namespace vexa::ado {

ClassInfo Fields::Describe() {
  return ClassBuilder<Fields>("Fields")
      .Property(
          "Count", VarType::kI4,
          [](Fields& self, std::span<Variant>) { return Variant(self.cursor_->column_count()); })
      .Property("Item", VarType::kDispatch,
                [](Fields& self, std::span<Variant> args) { return self.Item(args[0]); }, {},
                {Param("Index", VarType::kVariant)})
      .Default()
      .NotCreatable()
      .Build();
}

Fields::Fields(const ClassInfo& info, std::shared_ptr<Cursor> cursor)
    : Object(info), cursor_(std::move(cursor)) {}

Variant Fields::Item(const Variant& index) {
  // The index is resolved once, when the Field is made, and the Field keeps the ordinal, not the
  // name.
  int32_t column = cursor_->ColumnIndex(index);
  // The Field class is looked up in the same type library as this Fields object's own class.
  const ClassInfo* field_class = Class()->library->FindClass("Field");
  return Variant(automation::MakeRef<Field>(*field_class, cursor_, column));
}

ClassInfo Field::Describe() {
  return ClassBuilder<Field>("Field")
      .Property("Name", VarType::kBstr,
                [](Field& self, std::span<Variant>) {
                  // Name goes through column(), so it also raises 3704 once the cursor is closed.
                  return Variant(platform::Utf8ToUtf16(self.cursor_->column(self.column_).name));
                })
      .Property("Value", VarType::kVariant,
                [](Field& self, std::span<Variant>) { return self.cursor_->Value(self.column_); })
      .Default()
      .NotCreatable()
      .Build();
}

Field::Field(const ClassInfo& info, std::shared_ptr<Cursor> cursor, int32_t column)
    : Object(info), cursor_(std::move(cursor)), column_(column) {}

}  // namespace vexa::ado
