/*
 * Implements Command's automation members. ActiveConnection holds a Connection reference and
 * CommandText holds the statement. Execute converts the Parameters argument into table values and
 * passes the text and values to Connection::Execute. It writes the affected count back to
 * RecordsAffected only when that argument was given.
 */
#include "command.h"

#include "class_members.h"
#include "variant_values.h"

namespace vexa::ado {

namespace {

// A missing argument gives no values, a non-array value gives one, and an array gives one per
// element in order. Deref reads through an argument passed by reference.
std::vector<foxtable::Value> BoundValues(const Variant& parameters) {
  std::vector<foxtable::Value> values;
  const Variant& given = parameters.Deref();
  if (given.IsMissing()) return values;
  if (given.type() != VarType::kArray) {
    values.push_back(ToTableValue(given));
    return values;
  }
  for (const Variant& element : given.AsArray().elements) values.push_back(ToTableValue(element));
  return values;
}

}  // namespace

ClassInfo Command::Describe() {
  return ClassBuilder<Command>("Command")
      .Property(
          "ActiveConnection", VarType::kDispatch,
          [](Command& self, std::span<Variant>) {
            return Variant(Ref<automation::Dispatch>(self.connection_));
          },
          [](Command& self, std::span<Variant> args) {
            const Ref<automation::Dispatch>& given = args[0].AsObject();
            // dynamic_cast yields null for an object that is not a Connection, which then raises
            // 3001. Nothing leaves `connection_` null, which detaches the command.
            Ref<Connection> connection(dynamic_cast<Connection*>(given.get()));
            if (given && !connection) RaiseAdoError(kAdoInvalidArgument);
            self.connection_ = std::move(connection);
            return Done();
          })
      .Method("Execute", VarType::kDispatch,
              {Param("RecordsAffected", VarType::kVariant).ByRef().Optional(),
               Param("Parameters", VarType::kVariant).Optional(),
               Param("Options", VarType::kI4).Optional(Variant(kOptionUnspecified))},
              [](Command& self, std::span<Variant> args) { return self.Execute(args); })
      .Property(
          "CommandText", VarType::kBstr,
          [](Command& self, std::span<Variant>) { return Variant(self.text_); },
          [](Command& self, std::span<Variant> args) {
            self.text_ = args[0].AsString();
            return Done();
          })
      .Default()
      .Build();
}

Command::Command(const ClassInfo& info) : Object(info) {}

Variant Command::Execute(std::span<Variant> args) {
  // The connection is checked before any value is converted, so a closed connection raises 3709
  // even when the values could not be bound.
  if (!connection_ || !connection_->is_open()) RaiseAdoError(kAdoInvalidConnection);
  std::vector<foxtable::Value> values = BoundValues(args[1]);
  int64_t affected = 0;
  Variant records = connection_->Execute(text_, values, args[2].AsI4(), &affected);
  // RecordsAffected is optional and by reference, so it is written only when the caller passed it.
  if (!args[0].IsMissing()) {
    args[0] = RecordsAffectedValue(affected);
  }
  return records;
}

}  // namespace vexa::ado
