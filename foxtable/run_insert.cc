// INSERT: evaluates the values, then appends one record under the header lock. Columns not
// named get their empty values; autoincrement columns get the table's next value.
#include <strings.h>

#include "evaluator.h"
#include "field_codec.h"
#include "statements.h"

namespace vexa::foxtable {

// Resolves the target fields and evaluates each value once, before any lock is taken, then has
// Table::Append build the record from the header it passes in. Without a column list, every user
// field is a target in table order. Values given for autoincrement fields are then evaluated but
// never stored.
Result RunInsert(Table& table, Statement& st, const std::vector<Value>& parameters) {
  table.CheckWritable();
  Evaluator ev(table, st.alias, parameters);
  std::vector<int> fields;
  if (st.insert_columns.empty()) {
    fields = table.header().UserFields();
  } else {
    for (const std::string& name : st.insert_columns) {
      int field = ev.ResolveColumn("", name);
      for (int other : fields) {
        if (other == field) throw Error(ErrorCode::kSyntax, "Column " + name + " is named twice");
      }
      fields.push_back(field);
    }
  }
  // For example, INSERT INTO t (a, b) VALUES (1) throws kSyntax: "names 2 columns but gives 1
  // values".
  if (fields.size() != st.values.size()) {
    throw Error(ErrorCode::kSyntax, "INSERT names " + std::to_string(fields.size()) +
                                        " columns but gives " + std::to_string(st.values.size()) +
                                        " values");
  }
  std::vector<Operand> values;
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldInfo& field = table.header().fields[fields[i]];
    if (field.autoincrement() && !st.insert_columns.empty()) {
      throw Error(ErrorCode::kReadOnlyField, "Field " + field.name + " is read-only");
    }
    // Values may not refer to columns, so they are evaluated with no record.
    ev.Bind(st.values[i].get(), /*allow_columns=*/false);
    values.push_back(ev.Evaluate(*st.values[i], nullptr));
  }
  // Autoincrement values come from the header passed in and advance in it. For example, with next
  // 5 and step 1, the record gets 5 and the header keeps 6.
  table.Append([&](DbfHeader* fresh) {
    std::string record = BlankRecord(*fresh);
    for (FieldInfo& field : fresh->fields) {
      if (!field.autoincrement()) continue;
      Operand next;
      next.kind = ValueKind::kInteger;
      // The counter is truncated to 32 bits before it is stored.
      next.integer = int32_t(field.autoinc_next);
      WriteField(table, field, next, &record);
      field.autoinc_next += field.autoinc_step;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldInfo& field = table.header().fields[fields[i]];
      if (!field.autoincrement()) WriteField(table, field, values[i], &record);
    }
    return record;
  });
  Result result;
  result.records_affected = 1;
  return result;
}

}  // namespace vexa::foxtable
