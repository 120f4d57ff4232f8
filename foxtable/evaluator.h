// Binds expressions to a table and evaluates them over its records.
//
// Binding resolves column names (qualified names must name the table or its alias) and turns
// literals and parameters into operands in the table's code page. Evaluation follows the
// rules of the engine: text compares by byte value with trailing blanks ignored, null is
// never equal (nor unequal) to anything, and AND/OR/NOT use three-valued logic, so a
// condition holds only when it is true.
#pragma once

#include <vector>

#include "sql_ast.h"
#include "table.h"

namespace vexa::foxtable {

class Evaluator {
 public:
  Evaluator(Table& table, const std::string& alias, const std::vector<Value>& parameters);

  // Throws Error(kUnknownField, kCodePage). With `allow_columns` false a column is an error
  // (the values of INSERT).
  void Bind(Expr* expr, bool allow_columns = true);
  // The field index of a possibly qualified column name. Throws Error(kUnknownField).
  int ResolveColumn(const std::string& qualifier, const std::string& name) const;

  // REQUIRES: `expr` bound; `record` a whole record (or null when no column is used).
  // Text results may refer to the record, to the statement or to Scratch().
  Operand Evaluate(const Expr& expr, const char* record);
  // True when `where` (null: no condition) holds for `record`.
  bool Holds(const Expr* where, const char* record);

  // Strings made while evaluating; cleared by ClearScratch().
  Scratch* scratch() { return &scratch_; }
  void ClearScratch() {
    if (!scratch_.empty()) scratch_.clear();
  }
  // Strings that live as long as the evaluator.
  Scratch* statement_scratch() { return &statement_scratch_; }

 private:
  // Splits `where` into its AND-ed parts when each of them is a direct comparison.
  void PlanConjunction(const Expr* where);
  void PrepareDirect(Expr* expr);
  // The truth of a condition: 1 true, 0 false, -1 null (unknown).
  int Truth(const Expr& expr, const char* record);
  int CompareDirect(const Expr& expr, const char* record);
  Operand Compare(Op op, const Operand& a, const Operand& b, size_t position);
  Operand Arithmetic(Op op, const Operand& a, const Operand& b, size_t position);
  Operand Call(Function function, const Operand& a, size_t position);

  Table& table_;
  std::string alias_;
  const std::vector<Value>& parameters_;
  Scratch scratch_;
  Scratch statement_scratch_;
  const Expr* planned_ = nullptr;  // the condition the plan below is for
  struct Conjunct {
    const Expr* test;
    uint32_t rejected;  // records this part ended
  };
  std::vector<Conjunct> conjuncts_;  // its direct comparisons, or empty
  uint32_t tested_ = 0;
};

}  // namespace vexa::foxtable
