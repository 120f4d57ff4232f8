// The parsed form of the statements the engine runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "operand.h"
#include "foxtable/value.h"

namespace vexa::foxtable {

enum class Op { kEq, kNe, kLt, kLe, kGt, kGe, kAnd, kOr, kNot, kNeg, kAdd, kSub, kMul, kDiv };

enum class Function { kUpper, kLower, kTrim, kRtrim, kLtrim, kAlltrim };

struct Expr {
  enum class Kind { kLiteral, kParameter, kColumn, kUnary, kBinary, kFunction };
  Kind kind = Kind::kLiteral;
  Value literal;          // kLiteral
  int parameter = -1;     // kParameter: index of the ? from 0
  std::string qualifier;  // kColumn: the table name or alias before the dot, if any
  std::string name;       // kColumn: column name; kFunction: the name as written
  Op op = Op::kEq;
  Function function = Function::kUpper;
  std::vector<std::unique_ptr<Expr>> args;
  size_t position = 0;

  // Filled in when the statement is bound to its table.
  int field = -1;  // kColumn: index into the table's fields
  Operand bound;   // kLiteral, kParameter: the value in the table's code page
  // kBinary comparisons of a field with a constant (args[0] the field, possibly inside
  // TRIM/RTRIM, args[1] the constant) are decided from the record bytes directly.
  enum class Direct { kNone, kText, kNumber };
  Direct direct = Direct::kNone;
  int direct_field = -1;
  double direct_number = 0;  // kNumber: the constant
};

struct ColumnDef {
  std::string name;
  char type = 'C';
  int length = 0;
  int decimals = 0;
  bool nullable = false;
};

struct SelectItem {
  std::unique_ptr<Expr> expr;
  std::string alias;
};

struct OrderItem {
  std::unique_ptr<Expr> expr;  // null when `ordinal` names a select-list position
  int ordinal = 0;
  bool descending = false;
};

struct Assignment {
  std::string qualifier;
  std::string column;
  std::unique_ptr<Expr> value;
};

struct Statement {
  enum class Kind { kCreateTable, kInsert, kSelect, kUpdate, kDelete };
  Kind kind = Kind::kSelect;
  std::string table;
  std::string alias;
  int parameter_count = 0;

  std::vector<ColumnDef> columns;  // CREATE TABLE

  std::vector<std::string> insert_columns;  // INSERT (empty: every column in order)
  std::vector<std::unique_ptr<Expr>> values;

  bool select_all = false;  // SELECT *
  std::vector<SelectItem> items;
  std::vector<OrderItem> order_by;

  std::vector<Assignment> assignments;  // UPDATE

  std::unique_ptr<Expr> where;  // SELECT, UPDATE, DELETE; null: every row
};

}  // namespace vexa::foxtable
