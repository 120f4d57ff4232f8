/*
 * Evaluates parsed expressions over records of one table, with the nulls and three-valued logic of
 * FoxPro conditions. An Evaluator is made for one table, alias and parameter list; Bind walks a
 * tree once, turning literals and parameters into operands in the table's code page and column
 * names into field indexes, and only then may Evaluate or Holds walk the bound tree for each
 * record. Null operands pass through arithmetic, comparison and the string functions, while AND
 * and OR short-circuit. Mismatched kinds and division by zero throw Error with a 1-based position.
 * Text that an operation builds is kept in scratch_, and the returned operand refers to it.
 */
#include "evaluator.h"

#include <strings.h>

#include <cmath>

#include "field_codec.h"
#include "platform/foxtable/error.h"

namespace vexa::foxtable {
namespace {

// position is 0-based; the message shows it 1-based.
[[noreturn]] void Mismatch(size_t position, const char* what) {
  throw Error(ErrorCode::kTypeMismatch, "Operator/operand type mismatch at position " +
                                            std::to_string(position + 1) + ": " + what);
}

// The truth value of a logical operand: 1, 0, or -1 for null.
int Truth(const Operand& o, size_t position) {
  if (o.is_null()) return -1;
  if (o.kind != ValueKind::kLogical) Mismatch(position, "a condition must be logical");
  return o.integer ? 1 : 0;
}

// A default Operand is what this file uses as null.
Operand FromTruth(int truth) {
  return truth < 0 ? Operand() : Operand::Logical(truth == 1);
}

bool IsDateLike(const Operand& o) {
  return o.kind == ValueKind::kDate || o.kind == ValueKind::kDateTime;
}

int Sign(double d) {
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// <0, 0, >0 for two non-null operands of comparable kinds.
int Order(const Operand& a, const Operand& b, size_t position) {
  if ((a.kind == ValueKind::kText || a.kind == ValueKind::kBinary) &&
      (b.kind == ValueKind::kText || b.kind == ValueKind::kBinary)) {
    return CompareText(a.text, b.text);
  }
  if (a.is_numeric() && b.is_numeric()) {
    // Two values of the same integer-held kind compare exactly; through doubles, 2^53 and 2^53 + 1
    // would compare equal.
    if (a.kind == b.kind && a.kind != ValueKind::kNumber) {
      return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    }
    // Mixed kinds compare by the sign of the double difference: integer 3 against number 2.5 gives
    // 0.5, so 1.
    return Sign(a.AsDouble() - b.AsDouble());
  }
  if (IsDateLike(a) && IsDateLike(b)) {
    // Both become milliseconds since day zero, a date counting as midnight, so a date equals the
    // datetime of the same day at 00:00:00.000.
    int64_t x = int64_t(a.day) * 86400000 + (a.kind == ValueKind::kDateTime ? a.ms : 0);
    int64_t y = int64_t(b.day) * 86400000 + (b.kind == ValueKind::kDateTime ? b.ms : 0);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.kind == ValueKind::kLogical && b.kind == ValueKind::kLogical) {
    // false orders before true.
    return int(a.integer) - int(b.integer);
  }
  Mismatch(position, "the values cannot be compared");
}

}  // namespace

Evaluator::Evaluator(Table& table, const std::string& alias, const std::vector<Value>& parameters)
    : table_(table), alias_(alias), parameters_(parameters) {}

// An empty qualifier is accepted; any other must match the table's name or the alias, ignoring
// case, before the field is looked up by name.
int Evaluator::ResolveColumn(const std::string& qualifier, const std::string& name) const {
  if (!qualifier.empty() && strcasecmp(qualifier.c_str(), table_.name().c_str()) != 0 &&
      strcasecmp(qualifier.c_str(), alias_.c_str()) != 0) {
    throw Error(ErrorCode::kUnknownField, "Alias " + qualifier + " is not found");
  }
  int field = table_.header().FindField(name);
  if (field < 0) {
    throw Error(ErrorCode::kUnknownField,
                "Column " + name + " is not found in table " + table_.name());
  }
  return field;
}

// Literals and parameters are converted once per Bind into statement_scratch_, apart from the
// per-record scratch_; with allow_columns false any column reference, however deep, throws.
void Evaluator::Bind(Expr* expr, bool allow_columns) {
  switch (expr->kind) {
    case Expr::Kind::kLiteral:
      expr->bound = FromValue(expr->literal, table_.code_page(), &statement_scratch_);
      return;
    case Expr::Kind::kParameter:
      expr->bound =
          FromValue(parameters_[expr->parameter], table_.code_page(), &statement_scratch_);
      return;
    case Expr::Kind::kColumn:
      if (!allow_columns) {
        throw Error(ErrorCode::kUnknownField, "Column " + expr->name + " cannot be used here");
      }
      expr->field = ResolveColumn(expr->qualifier, expr->name);
      return;
    default:
      for (auto& arg : expr->args) Bind(arg.get(), allow_columns);
  }
}

// A missing condition holds for every record; a null result holds for none, as only a truth of 1
// counts.
bool Evaluator::Holds(const Expr* where, const char* record) {
  if (where == nullptr) return true;
  Operand result = Evaluate(*where, record);
  return Truth(result, where->position) == 1;
}

Operand Evaluator::Evaluate(const Expr& expr, const char* record) {
  switch (expr.kind) {
    case Expr::Kind::kLiteral:
    case Expr::Kind::kParameter:
      return expr.bound;
    case Expr::Kind::kColumn:
      // The field is read from the record on each evaluation.
      return ReadField(table_, table_.header().fields[expr.field], record, &scratch_);
    case Expr::Kind::kFunction:
      // A function takes its one argument from args[0].
      return Call(expr.function, Evaluate(*expr.args[0], record), expr.position);
    case Expr::Kind::kUnary: {
      Operand a = Evaluate(*expr.args[0], record);
      if (expr.op == Op::kNot) {
        // NOT null stays null; otherwise 1 and 0 swap.
        int t = Truth(a, expr.position);
        return FromTruth(t < 0 ? -1 : 1 - t);
      }
      if (a.is_null()) return a;
      if (!a.is_numeric()) Mismatch(expr.position, "only a number can be negated");
      if (a.kind == ValueKind::kNumber) {
        a.number = -a.number;
      } else if (a.integer == INT64_MIN) {
        a.kind = ValueKind::kNumber;
        a.number = -double(INT64_MIN);
      } else {
        a.integer = -a.integer;
      }
      return a;
    }
    case Expr::Kind::kBinary:
      break;
  }
  if (expr.op == Op::kAnd || expr.op == Op::kOr) {
    // A false left side of AND or a true left side of OR decides the result without evaluating the
    // right side, so a right side that would throw is never reached.
    int a = Truth(Evaluate(*expr.args[0], record), expr.args[0]->position);
    if (expr.op == Op::kAnd && a == 0) return Operand::Logical(false);
    if (expr.op == Op::kOr && a == 1) return Operand::Logical(true);
    int b = Truth(Evaluate(*expr.args[1], record), expr.args[1]->position);
    // null AND false is false, and null AND true is null; likewise null OR true is true, and null
    // OR false is null.
    if (expr.op == Op::kAnd) return FromTruth(b == 0 ? 0 : (a < 0 || b < 0) ? -1 : 1);
    return FromTruth(b == 1 ? 1 : (a < 0 || b < 0) ? -1 : 0);
  }
  // Left is evaluated before right, and both before any null or kind check.
  Operand a = Evaluate(*expr.args[0], record);
  Operand b = Evaluate(*expr.args[1], record);
  switch (expr.op) {
    case Op::kAdd:
    case Op::kSub:
    case Op::kMul:
    case Op::kDiv:
      return Arithmetic(expr.op, a, b, expr.position);
    default:
      // Every other operator is a comparison.
      return Compare(expr.op, a, b, expr.position);
  }
}

Operand Evaluator::Compare(Op op, const Operand& a, const Operand& b, size_t position) {
  // Null on either side gives null before any kind check, so comparing null with text is null, not
  // a mismatch.
  if (a.is_null() || b.is_null()) return Operand();
  int c = Order(a, b, position);
  switch (op) {
    case Op::kEq:
      return Operand::Logical(c == 0);
    case Op::kNe:
      return Operand::Logical(c != 0);
    case Op::kLt:
      return Operand::Logical(c < 0);
    case Op::kLe:
      return Operand::Logical(c <= 0);
    case Op::kGt:
      return Operand::Logical(c > 0);
    // Every operator not listed above falls through to >=.
    default:
      return Operand::Logical(c >= 0);
  }
}

Operand Evaluator::Arithmetic(Op op, const Operand& a, const Operand& b, size_t position) {
  if (a.is_null() || b.is_null()) return Operand();
  // + joins two texts; text with any other kind is a mismatch.
  if (op == Op::kAdd && a.kind == ValueKind::kText && b.kind == ValueKind::kText) {
    scratch_.push_back(std::string(a.text) + std::string(b.text));
    return Operand::Text(scratch_.back());
  }
  if (!a.is_numeric() || !b.is_numeric()) Mismatch(position, "arithmetic needs numbers");
  Operand r;
  // Integer add, subtract and multiply are checked; on overflow, and for every division, the
  // double path runs, so INT64_MAX + 1 gives a number and 7 / 2 gives 3.5.
  if (a.kind == ValueKind::kInteger && b.kind == ValueKind::kInteger && op != Op::kDiv) {
    int64_t v;
    bool overflow = op == Op::kAdd   ? __builtin_add_overflow(a.integer, b.integer, &v)
                    : op == Op::kSub ? __builtin_sub_overflow(a.integer, b.integer, &v)
                                     : __builtin_mul_overflow(a.integer, b.integer, &v);
    if (!overflow) {
      r.kind = ValueKind::kInteger;
      r.integer = v;
      return r;
    }
  }
  double x = a.AsDouble(), y = b.AsDouble();
  // y == 0 also holds for -0.0; the error uses the type-mismatch code.
  if (op == Op::kDiv && y == 0) {
    throw Error(ErrorCode::kTypeMismatch,
                "Division by zero at position " + std::to_string(position + 1));
  }
  r.kind = ValueKind::kNumber;
  r.number = op == Op::kAdd ? x + y : op == Op::kSub ? x - y : op == Op::kMul ? x * y : x / y;
  return r;
}

Operand Evaluator::Call(Function function, const Operand& a, size_t position) {
  // Null passes through every function unchanged.
  if (a.is_null()) return a;
  if (a.kind != ValueKind::kText) {
    Mismatch(position, "the string functions take text");
  }
  std::string_view text = a.text;
  switch (function) {
    case Function::kUpper:
    case Function::kLower: {
      // Case changes byte by byte through the tables of the table's code page.
      std::string out(text);
      for (char& c : out) {
        c = char(function == Function::kUpper ? UpperByte(uint8_t(c), table_.code_page())
                                              : LowerByte(uint8_t(c), table_.code_page()));
      }
      scratch_.push_back(std::move(out));
      return Operand::Text(scratch_.back());
    }
    case Function::kTrim:
    case Function::kRtrim: {
      // TRIM and RTRIM both strip trailing blanks; only ' ' counts, and an all-blank text gives an
      // empty one.
      size_t end = text.find_last_not_of(' ');
      return Operand::Text(end == std::string_view::npos ? text.substr(0, 0)
                                                         : text.substr(0, end + 1));
    }
    case Function::kLtrim: {
      size_t start = text.find_first_not_of(' ');
      return Operand::Text(start == std::string_view::npos ? text.substr(0, 0)
                                                           : text.substr(start));
    }
    // ALLTRIM strips both ends; end is found only once a non-blank is known to exist.
    case Function::kAlltrim: {
      size_t start = text.find_first_not_of(' ');
      if (start == std::string_view::npos) return Operand::Text(text.substr(0, 0));
      size_t end = text.find_last_not_of(' ');
      return Operand::Text(text.substr(start, end - start + 1));
    }
  }
  // Reached only for a function value none of the cases names, which returns the argument
  // unchanged.
  return a;
}

}  // namespace vexa::foxtable
