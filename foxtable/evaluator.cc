/*
 * Evaluates parsed expressions against the raw record bytes of one table. Bind must run over an
 * expression first, since evaluation reads the field indexes and bound operands it stores. Bind
 * also marks comparisons of a field with a constant as direct, so they are tested on record bytes
 * without building an operand. Holds is the per-record entry: an AND chain of direct comparisons
 * is split into parts that are reordered by how often each rejected a record. Other conditions go
 * through Truth's three-valued logic and Evaluate. Text built by functions or concatenation is
 * kept in scratch_.
 */
#include "evaluator.h"

#include <algorithm>
#include <cmath>

#include "field_codec.h"
#include "foxtable/error.h"
#include "platform/text/ascii.h"

namespace vexa::foxtable {
namespace {

[[noreturn]] void Mismatch(size_t position, const char* what) {
  // Positions are stored from 0 and reported from 1.
  throw Error(ErrorCode::kTypeMismatch, "Operator/operand type mismatch at position " +
                                            std::to_string(position + 1) + ": " + what);
}

// The truth value of a logical operand: 1, 0, or -1 for null.
int TruthOf(const Operand& o, size_t position) {
  // Null is checked before the kind, so a null of any kind reads as unknown.
  if (o.is_null()) return -1;
  if (o.kind != ValueKind::kLogical) Mismatch(position, "a condition must be logical");
  return o.integer ? 1 : 0;
}

Operand FromTruth(int truth) {
  // -1 gives a null operand, 1 gives true, and 0 gives false.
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
    // Text and binary compare with each other through CompareText.
    return CompareText(a.text, b.text);
  }
  if (a.is_numeric() && b.is_numeric()) {
    // Two operands of the same non-Number numeric kind compare exactly on their integers. Mixed
    // kinds, or two Numbers, compare as doubles.
    if (a.kind == b.kind && a.kind != ValueKind::kNumber) {
      return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    }
    return Sign(a.AsDouble() - b.AsDouble());
  }
  if (IsDateLike(a) && IsDateLike(b)) {
    // Both sides become milliseconds, with a date counting as midnight; a date therefore equals a
    // datetime of the same day at 0 ms.
    int64_t x = int64_t(a.day) * 86400000 + (a.kind == ValueKind::kDateTime ? a.ms : 0);
    int64_t y = int64_t(b.day) * 86400000 + (b.kind == ValueKind::kDateTime ? b.ms : 0);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.kind == ValueKind::kLogical && b.kind == ValueKind::kLogical) {
    // False orders before true.
    return int(a.integer) - int(b.integer);
  }
  // Any other pairing, such as text against a number, is a type mismatch.
  Mismatch(position, "the values cannot be compared");
}

}  // namespace

Evaluator::Evaluator(Table& table, const std::string& alias, const std::vector<Value>& parameters)
    : table_(table), alias_(alias), parameters_(parameters) {}

int Evaluator::ResolveColumn(const std::string& qualifier, const std::string& name) const {
  // An empty qualifier accepts any column. Otherwise the qualifier must match the table name or
  // the alias, ignoring case.
  if (!qualifier.empty() && !platform::EqualsIgnoreCase(qualifier, table_.name()) &&
      !platform::EqualsIgnoreCase(qualifier, alias_)) {
    throw Error(ErrorCode::kUnknownField, "Alias " + qualifier + " is not found");
  }
  int field = table_.header().FindField(name);
  if (field < 0) {
    throw Error(ErrorCode::kUnknownField,
                "Column " + name + " is not found in table " + table_.name());
  }
  return field;
}

void Evaluator::Bind(Expr* expr, bool allow_columns) {
  switch (expr->kind) {
    case Expr::Kind::kLiteral:
      // Bound literals keep any converted text in statement_scratch_, apart from the per-record
      // scratch_.
      expr->bound = FromValue(expr->literal, table_.code_page(), &statement_scratch_);
      return;
    case Expr::Kind::kParameter:
      expr->bound =
          FromValue(parameters_[expr->parameter], table_.code_page(), &statement_scratch_);
      return;
    case Expr::Kind::kColumn:
      // When the caller forbids columns, a column reference is an error instead of a lookup.
      if (!allow_columns) {
        throw Error(ErrorCode::kUnknownField, "Column " + expr->name + " cannot be used here");
      }
      expr->field = ResolveColumn(expr->qualifier, expr->name);
      return;
    default:
      for (auto& arg : expr->args) Bind(arg.get(), allow_columns);
      // Binary nodes are prepared only after their children are bound, because PrepareDirect reads
      // the constant's bound operand.
      if (expr->kind == Expr::Kind::kBinary) PrepareDirect(expr);
  }
}

namespace {

bool IsComparison(Op op) {
  return op == Op::kEq || op == Op::kNe || op == Op::kLt || op == Op::kLe || op == Op::kGt ||
         op == Op::kGe;
}

Op Mirror(Op op) {
  switch (op) {
    case Op::kLt:
      return Op::kGt;
    case Op::kLe:
      return Op::kGe;
    case Op::kGt:
      return Op::kLt;
    case Op::kGe:
      return Op::kLe;
    default:
      return op;
  }
}

bool IsConstant(const Expr& e) {
  return e.kind == Expr::Kind::kLiteral || e.kind == Expr::Kind::kParameter;
}

// The field a comparison operand reads: a column, or a character column inside TRIM or
// RTRIM, which change nothing in a comparison that ignores trailing blanks.
int FieldOf(const Expr& e, const DbfHeader& header) {
  if (e.kind == Expr::Kind::kColumn) return e.field;
  if (e.kind == Expr::Kind::kFunction &&
      (e.function == Function::kTrim || e.function == Function::kRtrim) &&
      e.args[0]->kind == Expr::Kind::kColumn && header.fields[e.args[0]->field].type == 'C') {
    return e.args[0]->field;
  }
  return -1;
}

int Outcome(Op op, int c) {
  switch (op) {
    case Op::kEq:
      return c == 0;
    case Op::kNe:
      return c != 0;
    case Op::kLt:
      return c < 0;
    case Op::kLe:
      return c <= 0;
    case Op::kGt:
      return c > 0;
    default:
      return c >= 0;
  }
}

}  // namespace

void Evaluator::PrepareDirect(Expr* expr) {
  if (!IsComparison(expr->op)) return;
  const DbfHeader& header = table_.header();
  // A constant on the left is moved to the right with the operator mirrored: 5 < price becomes
  // price > 5.
  if (IsConstant(*expr->args[0]) && FieldOf(*expr->args[1], header) >= 0) {
    std::swap(expr->args[0], expr->args[1]);
    expr->op = Mirror(expr->op);
  }
  int field = FieldOf(*expr->args[0], header);
  if (field < 0 || !IsConstant(*expr->args[1])) return;
  const Operand& constant = expr->args[1]->bound;
  char type = header.fields[field].type;
  // Only a C field with a text constant, or an N, F, I, Y or B field with a numeric constant,
  // becomes direct. Anything else is left to Evaluate.
  if (type == 'C' && constant.kind == ValueKind::kText) {
    expr->direct = Expr::Direct::kText;
  } else if ((type == 'N' || type == 'F' || type == 'I' || type == 'Y' || type == 'B') &&
             constant.is_numeric()) {
    expr->direct = Expr::Direct::kNumber;
    // The constant is turned into a double once here, not for every record.
    expr->direct_number = constant.AsDouble();
  } else {
    return;
  }
  expr->direct_field = field;
}

// Reads the decimal text of an N or F field into *value; false when it holds anything but
// blanks, a sign, digits and one point (then the general reader decides).
inline bool ReadDecimalField(const char* p, int length, double* value) {
  // Powers up to 1e15 suffice, since a value is refused above 15 digits and its decimals never
  // exceed its digits.
  static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  int i = 0;
  while (i < length && p[i] == ' ') ++i;
  bool negative = i < length && p[i] == '-';
  if (negative) ++i;
  int64_t mantissa = 0;
  int digits = 0, decimals = -1;
  for (; i < length; ++i) {
    char c = p[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + (c - '0');
      ++digits;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  while (i < length && p[i] == ' ') ++i;
  // The whole field must be used, with 1 to 15 digits. For example, " -12.50" gives mantissa 1250
  // with 2 decimals, which is -12.5. "1.2.3" stops at the second point and is refused.
  if (i != length || digits == 0 || digits > 15) return false;
  *value = double(mantissa);
  if (decimals > 0) *value /= kPowers[decimals];
  if (negative) *value = -*value;
  return true;
}

int Evaluator::CompareDirect(const Expr& expr, const char* record) {
  const FieldInfo& field = table_.header().fields[expr.direct_field];
  // A null field gives the unknown truth -1 without reading its bytes.
  if (field.nullable() && IsNullIn(table_.header(), field, record)) return -1;
  if (expr.direct == Expr::Direct::kText) {
    std::string_view bytes(record + field.offset, field.length);
    // The raw field bytes are compared, trailing blanks included.
    return Outcome(expr.op, CompareText(bytes, expr.args[1]->bound.text));
  }
  double v;
  if ((field.type == 'N' || field.type == 'F') &&
      ReadDecimalField(record + field.offset, field.length, &v)) {
    // When the fast reader refuses the field, as for blank text, the general reader below decides.
    return Outcome(expr.op, v < expr.direct_number ? -1 : v > expr.direct_number ? 1 : 0);
  }
  // The general reader may give null, which again yields the unknown truth -1.
  Operand value = ReadField(table_, field, record, &scratch_);
  if (value.is_null()) return -1;
  return Outcome(expr.op, Order(value, expr.args[1]->bound, expr.position));
}

bool Evaluator::Holds(const Expr* where, const char* record) {
  if (where == nullptr) return true;
  // The plan is cached on the WHERE pointer; a different expression is planned afresh.
  if (where != planned_) PlanConjunction(where);
  // An empty plan means the WHERE is not purely an AND of direct comparisons, so it is walked in
  // full.
  if (conjuncts_.empty()) return Truth(*where, record) == 1;
  // A conjunction holds only when every part is true; false and null both end it. The parts
  // cannot fail and change nothing, so they are tried in the order that has ended the most
  // records so far, which leaves the others untested for most records.
  if (++tested_ % 256 == 0) {
    std::stable_sort(conjuncts_.begin(), conjuncts_.end(),
                     [](const Conjunct& a, const Conjunct& b) { return a.rejected > b.rejected; });
  }
  for (Conjunct& part : conjuncts_) {
    // Null (-1) rejects the record just as false does.
    if (CompareDirect(*part.test, record) != 1) {
      ++part.rejected;
      return false;
    }
  }
  return true;
}

void Evaluator::PlanConjunction(const Expr* where) {
  planned_ = where;
  conjuncts_.clear();
  std::vector<const Expr*> pending = {where};
  while (!pending.empty()) {
    const Expr* e = pending.back();
    pending.pop_back();
    if (e->direct != Expr::Direct::kNone) {
      conjuncts_.push_back({e, 0});
    } else if (e->kind == Expr::Kind::kBinary && e->op == Op::kAnd) {
      // The right part is pushed first so the left one is popped first, keeping the source order.
      pending.push_back(e->args[1].get());  // the left part is tested first
      pending.push_back(e->args[0].get());
    } else {
      // One part that is neither direct nor an AND drops the whole plan.
      conjuncts_.clear();
      return;
    }
  }
}

// Conditions are walked without building operands where that is possible: AND, OR, NOT and
// the direct comparisons give their truth straight away.
int Evaluator::Truth(const Expr& expr, const char* record) {
  if (expr.direct != Expr::Direct::kNone) return CompareDirect(expr, record);
  if (expr.kind == Expr::Kind::kBinary && (expr.op == Op::kAnd || expr.op == Op::kOr)) {
    int a = Truth(*expr.args[0], record);
    if (expr.op == Op::kAnd && a == 0) return 0;
    if (expr.op == Op::kOr && a == 1) return 1;
    int b = Truth(*expr.args[1], record);
    // AND is false if either side is false, otherwise null if either side is null. For example,
    // null AND false gives 0, and null AND true gives -1.
    if (expr.op == Op::kAnd) return b == 0 ? 0 : (a < 0 || b < 0) ? -1 : 1;
    // OR is true if either side is true, otherwise null if either side is null, otherwise false.
    return b == 1 ? 1 : (a < 0 || b < 0) ? -1 : 0;
  }
  if (expr.kind == Expr::Kind::kUnary && expr.op == Op::kNot) {
    int t = Truth(*expr.args[0], record);
    // NOT of null stays null.
    return t < 0 ? -1 : 1 - t;
  }
  // Anything else is evaluated to a value, which must be logical or null.
  return TruthOf(Evaluate(expr, record), expr.position);
}

Operand Evaluator::Evaluate(const Expr& expr, const char* record) {
  switch (expr.kind) {
    case Expr::Kind::kLiteral:
    case Expr::Kind::kParameter:
      return expr.bound;
    case Expr::Kind::kColumn:
      return ReadField(table_, table_.header().fields[expr.field], record, &scratch_);
    case Expr::Kind::kFunction:
      return Call(expr.function, Evaluate(*expr.args[0], record), expr.position);
    case Expr::Kind::kUnary: {
      if (expr.op == Op::kNot) return FromTruth(Truth(expr, record));
      Operand a = Evaluate(*expr.args[0], record);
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
  // AND, OR and direct comparisons needed as values get them through Truth and are turned back
  // into logical operands.
  if (expr.op == Op::kAnd || expr.op == Op::kOr || expr.direct != Expr::Direct::kNone) {
    return FromTruth(Truth(expr, record));
  }
  Operand a = Evaluate(*expr.args[0], record);
  Operand b = Evaluate(*expr.args[1], record);
  switch (expr.op) {
    case Op::kAdd:
    case Op::kSub:
    case Op::kMul:
    case Op::kDiv:
      return Arithmetic(expr.op, a, b, expr.position);
    default:
      return Compare(expr.op, a, b, expr.position);
  }
}

Operand Evaluator::Compare(Op op, const Operand& a, const Operand& b, size_t position) {
  // Any null operand gives null before the kinds are checked, so null never causes a mismatch.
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
    default:
      return Operand::Logical(c >= 0);
  }
}

Operand Evaluator::Arithmetic(Op op, const Operand& a, const Operand& b, size_t position) {
  if (a.is_null() || b.is_null()) return Operand();
  if (op == Op::kAdd && a.kind == ValueKind::kText && b.kind == ValueKind::kText) {
    // The joined text is stored in scratch_ so the returned view stays valid.
    scratch_.push_back(std::string(a.text) + std::string(b.text));
    return Operand::Text(scratch_.back());
  }
  if (!a.is_numeric() || !b.is_numeric()) Mismatch(position, "arithmetic needs numbers");
  Operand r;
  // Integer addition, subtraction and multiplication stay integer unless they overflow. Division
  // always goes to doubles: 7 / 2 gives 3.5.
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
  // A zero divisor is an error only for division; the other operators produce a result for any
  // values.
  if (op == Op::kDiv && y == 0) {
    throw Error(ErrorCode::kTypeMismatch,
                "Division by zero at position " + std::to_string(position + 1));
  }
  r.kind = ValueKind::kNumber;
  r.number = op == Op::kAdd ? x + y : op == Op::kSub ? x - y : op == Op::kMul ? x * y : x / y;
  return r;
}

Operand Evaluator::Call(Function function, const Operand& a, size_t position) {
  if (a.is_null()) return a;
  // Null passes through before the text check, so UPPER of null is null.
  if (a.kind != ValueKind::kText) {
    Mismatch(position, "the string functions take text");
  }
  std::string_view text = a.text;
  switch (function) {
    case Function::kUpper:
    case Function::kLower: {
      std::string out(text);
      for (char& c : out) {
        // Case changes byte by byte with the table's code page, so the length never changes.
        c = char(function == Function::kUpper ? UpperByte(uint8_t(c), table_.code_page())
                                              : LowerByte(uint8_t(c), table_.code_page()));
      }
      scratch_.push_back(std::move(out));
      return Operand::Text(scratch_.back());
    }
    case Function::kTrim:
    case Function::kRtrim: {
      size_t end = text.find_last_not_of(' ');
      // An all-blank value trims to empty text.
      return Operand::Text(end == std::string_view::npos ? text.substr(0, 0)
                                                         : text.substr(0, end + 1));
    }
    case Function::kLtrim: {
      size_t start = text.find_first_not_of(' ');
      return Operand::Text(start == std::string_view::npos ? text.substr(0, 0)
                                                           : text.substr(start));
    }
    case Function::kAlltrim: {
      size_t start = text.find_first_not_of(' ');
      if (start == std::string_view::npos) return Operand::Text(text.substr(0, 0));
      size_t end = text.find_last_not_of(' ');
      return Operand::Text(text.substr(start, end - start + 1));
    }
  }
  // A function not handled above returns its argument unchanged.
  return a;
}

}  // namespace vexa::foxtable
