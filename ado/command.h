// Command: a statement to run on a connection, with values bound to its ? placeholders.
//
// Members: ActiveConnection (an open Connection object; Nothing detaches), CommandText (the
// default member) and Execute([RecordsAffected], [Parameters], [Options]). Execute runs the
// text on the connection as Connection.Execute does, with each ? standing for the element at
// the same position of the array given as Parameters (a single value stands for an array of
// one); the values are bound as variant_values.h describes and never become statement text,
// so a value holding a quote can neither break the statement nor change its meaning. Errors:
// 3709 without an open connection, 3001 for an ActiveConnection that is not a Connection or
// for a value that cannot be bound, and the provider's failures, among them a count of values
// that differs from the count of placeholders.
#pragma once

#include <string>

#include "connection.h"
#include "automation/object.h"

namespace vexa::ado {

class Command : public automation::Object {
 public:
  static automation::ClassInfo Describe();
  explicit Command(const automation::ClassInfo& info);

 private:
  automation::Variant Execute(std::span<automation::Variant> args);

  automation::Ref<Connection> connection_;
  std::u16string text_;
};

}  // namespace vexa::ado
