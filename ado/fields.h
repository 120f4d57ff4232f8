// Fields and Field: the columns of a record set and their values in its current record.
//
// Fields.Item(Index) (the default member) takes a column name in any case or an ordinal from
// 0 and gives a Field; Count is the number of columns. Field.Value (the default member) is
// the column's value in the record set's current record at the time it is read (error 3021
// at BOF or EOF); Name is the column name as the provider reports it (lower case). Both
// raise 3704 once the record set is closed.
#pragma once

#include <memory>

#include "cursor.h"
#include "automation/object.h"

namespace vexa::ado {

class Fields : public automation::Object {
 public:
  static automation::ClassInfo Describe();
  Fields(const automation::ClassInfo& info, std::shared_ptr<Cursor> cursor);

 private:
  automation::Variant Item(const automation::Variant& index);

  std::shared_ptr<Cursor> cursor_;
};

class Field : public automation::Object {
 public:
  static automation::ClassInfo Describe();
  Field(const automation::ClassInfo& info, std::shared_ptr<Cursor> cursor, int32_t column);

 private:
  std::shared_ptr<Cursor> cursor_;
  int32_t column_;
};

}  // namespace vexa::ado
