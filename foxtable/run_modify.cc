// UPDATE and DELETE: find the candidate records in one pass over the table, then for each
// one take its record lock, read it again and test the condition on what is on disk now, so a
// record another process changed in between is judged by its new content and no change is lost.
#include "evaluator.h"
#include "field_codec.h"
#include "statements.h"

namespace vexa::foxtable {
namespace {

std::vector<uint32_t> Candidates(Table& table, const Expr* where, Evaluator* ev) {
  std::vector<uint32_t> recnos;
  table.ScanRecords([&](uint32_t recno, const char* record) {
    if (record[0] == '*') return;
    ev->ClearScratch();
    if (ev->Holds(where, record)) recnos.push_back(recno);
  });
  return recnos;
}

// Rewrites every candidate for which `change` returns true under its record lock.
int64_t RewriteMatching(Table& table, const Expr* where, Evaluator* ev,
                        const std::function<void(std::string*)>& change) {
  int64_t affected = 0;
  for (uint32_t recno : Candidates(table, where, ev)) {
    bool changed = table.RewriteRecord(recno, [&](std::string* record) {
      if ((*record)[0] == '*') return false;
      ev->ClearScratch();
      if (!ev->Holds(where, record->data())) return false;
      change(record);
      return true;
    });
    if (changed) ++affected;
  }
  if (affected > 0) table.TouchDate();
  return affected;
}

}  // namespace

Result RunUpdate(Table& table, Statement& st, const std::vector<Value>& parameters) {
  table.CheckWritable();
  Evaluator ev(table, st.alias, parameters);
  std::vector<int> fields;
  for (Assignment& a : st.assignments) {
    int field = ev.ResolveColumn(a.qualifier, a.column);
    if (table.header().fields[field].autoincrement()) {
      throw Error(ErrorCode::kReadOnlyField,
                  "Field " + table.header().fields[field].name + " is read-only");
    }
    fields.push_back(field);
    ev.Bind(a.value.get());
  }
  if (st.where) ev.Bind(st.where.get());
  Result result;
  result.records_affected = RewriteMatching(table, st.where.get(), &ev, [&](std::string* record) {
    // Every new value is computed from the record as it was before any of them is stored.
    std::vector<Operand> values;
    for (const Assignment& a : st.assignments)
      values.push_back(ev.Evaluate(*a.value, record->data()));
    std::string updated = *record;
    for (size_t i = 0; i < fields.size(); ++i) {
      WriteField(table, table.header().fields[fields[i]], values[i], &updated);
    }
    *record = std::move(updated);
  });
  return result;
}

Result RunDelete(Table& table, Statement& st, const std::vector<Value>& parameters) {
  table.CheckWritable();
  Evaluator ev(table, st.alias, parameters);
  if (st.where) ev.Bind(st.where.get());
  Result result;
  result.records_affected =
      RewriteMatching(table, st.where.get(), &ev, [](std::string* record) { (*record)[0] = '*'; });
  return result;
}

}  // namespace vexa::foxtable
