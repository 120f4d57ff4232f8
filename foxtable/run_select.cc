// SELECT: reads the table once, keeps copies of the live records the condition holds for,
// sorts them (null first, text by byte value with trailing blanks ignored; records that
// compare equal keep their order in the table) and returns the selected columns.
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include "evaluator.h"
#include "platform/text/ascii.h"
#include "statements.h"

namespace vexa::foxtable {
namespace {

// Describes a result column from the expression's shape. A column copies its field's lowercased
// name, type, size and nullability. Other kinds leave the name empty for RunSelect to fill.
Column DescribeExpr(const Table& table, const Expr& expr) {
  Column column;
  switch (expr.kind) {
    case Expr::Kind::kColumn: {
      const FieldInfo& field = table.header().fields[expr.field];
      column.name = platform::AsciiLower(field.name);
      column.type = field.type;
      column.length = field.length;
      column.decimals = field.decimals;
      column.nullable = field.nullable();
      return column;
    }
    case Expr::Kind::kFunction:
      // A function reports type C with its first argument's size.
      column = DescribeExpr(table, *expr.args[0]);
      column.type = 'C';
      return column;
    case Expr::Kind::kLiteral:
    case Expr::Kind::kParameter:
      switch (expr.bound.kind) {
        case ValueKind::kText:
          // Bound text keeps type C, with its byte length as its length; for example, 'abc' gives
          // length 3.
          column.length = int(expr.bound.text.size());
          return column;
        case ValueKind::kLogical:
          column.type = 'L';
          return column;
        case ValueKind::kDate:
          column.type = 'D';
          return column;
        case ValueKind::kDateTime:
          column.type = 'T';
          return column;
        case ValueKind::kCurrency:
          column.type = 'Y';
          return column;
        default:
          // Null, integer, number and binary values all become N with length 20.
          column.type = 'N';
          column.length = 20;
          return column;
      }
    case Expr::Kind::kUnary:
    case Expr::Kind::kBinary:
      // Arithmetic follows its first operand. A C operand keeps that operand's description;
      // otherwise the result is N(20) with that operand's decimals, or 4 decimals for division.
      // Every other operator gives a logical of length 1.
      if (expr.op == Op::kNeg || expr.op == Op::kAdd || expr.op == Op::kSub ||
          expr.op == Op::kMul || expr.op == Op::kDiv) {
        Column inner = DescribeExpr(table, *expr.args[0]);
        if (inner.type == 'C') return inner;
        column.type = 'N';
        column.length = 20;
        column.decimals = expr.op == Op::kDiv ? 4 : inner.decimals;
        return column;
      }
      column.type = 'L';
      column.length = 1;
      return column;
  }
  return column;
}

// The select-list item an ORDER BY item names by position or by alias, or null.
const Expr* OrderTarget(const Statement& st, const OrderItem& item) {
  // ORDER BY ordinals are 1-based: 2 picks the second select item, counting items added for *.
  if (item.ordinal > 0) {
    if (size_t(item.ordinal) > st.items.size()) {
      throw Error(ErrorCode::kSyntax,
                  "ORDER BY " + std::to_string(item.ordinal) + " names no selected column");
    }
    return st.items[item.ordinal - 1].expr.get();
  }
  // Only an unqualified name can match an alias, compared ignoring case.
  if (item.expr->kind == Expr::Kind::kColumn && item.expr->qualifier.empty()) {
    for (const SelectItem& selected : st.items) {
      if (!selected.alias.empty() && platform::EqualsIgnoreCase(selected.alias, item.expr->name)) {
        return selected.expr.get();
      }
    }
  }
  return nullptr;
}

// A sort key must outlive the record's scratch strings: text that is not a view of a
// character field in the kept record is copied into the statement's store.
Operand KeepKey(const Table& table, const Expr& expr, Operand key, Evaluator* ev) {
  // Keys that are not text hold their value directly and need no copy.
  if (key.kind != ValueKind::kText && key.kind != ValueKind::kBinary) return key;
  if (expr.kind == Expr::Kind::kColumn) {
    char type = table.header().fields[expr.field].type;
    // Text of a character field views the kept record itself, which lives in RecordStore until the
    // statement ends.
    if (type == 'C' || type == 'V' || type == 'Q') return key;
  }
  // Other text may live in per-record scratch, which is cleared before the next record, so it is
  // copied into the statement's store.
  ev->statement_scratch()->push_back(std::string(key.text));
  key.text = ev->statement_scratch()->back();
  return key;
}

int CompareKeys(const Operand& a, const Operand& b) {
  // Null sorts first: null against a value gives -1, and two nulls give 0.
  if (a.is_null() || b.is_null()) return int(!a.is_null()) - int(!b.is_null());
  if ((a.kind == ValueKind::kText || a.kind == ValueKind::kBinary) &&
      (b.kind == ValueKind::kText || b.kind == ValueKind::kBinary)) {
    return CompareText(a.text, b.text);
  }
  if (a.is_numeric() && b.is_numeric()) {
    double x = a.AsDouble(), y = b.AsDouble();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Dates and datetimes compare as day × 86,400,000 + ms, and logicals as 0 or 1. For example, day
  // 2451545 at 1000 ms gives 211,813,488,001,000.
  int64_t x = int64_t(a.day) * 86400000 + a.ms + a.integer;
  int64_t y = int64_t(b.day) * 86400000 + b.ms + b.integer;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Copies of records in blocks that never move, so a large result is not copied again and
// again as it grows.
class RecordStore {
 public:
  // Records are grouped into blocks of about 32 KiB. For example, 100-byte records give 327 per
  // block, and a record over 32 KiB gets a block of its own.
  explicit RecordStore(size_t length)
      : length_(length), per_block_(std::max<size_t>(1, 32 * 1024 / length)) {}
  void Add(const char* record) {
    // A new block is allocated only when the last one is full, so pointers returned by Get stay
    // valid.
    if (size_ % per_block_ == 0) blocks_.emplace_back(new char[per_block_ * length_]);
    std::memcpy(blocks_.back().get() + (size_ % per_block_) * length_, record, length_);
    ++size_;
  }
  const char* Get(size_t index) const {
    return blocks_[index / per_block_].get() + (index % per_block_) * length_;
  }
  size_t size() const { return size_; }

 private:
  size_t length_;
  size_t per_block_;
  size_t size_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
};

}  // namespace

Result RunSelect(Table& table, Statement& st, const std::vector<Value>& parameters) {
  Evaluator ev(table, st.alias, parameters);
  // SELECT * adds one column item per user field, named after the field, so each one resolves like
  // a column written out.
  if (st.select_all) {
    for (int field : table.header().UserFields()) {
      SelectItem item;
      item.expr = std::make_unique<Expr>();
      item.expr->kind = Expr::Kind::kColumn;
      item.expr->name = table.header().fields[field].name;
      st.items.push_back(std::move(item));
    }
  }
  for (SelectItem& item : st.items) ev.Bind(item.expr.get());
  if (st.where) ev.Bind(st.where.get());
  std::vector<const Expr*> keys;
  for (OrderItem& item : st.order_by) {
    const Expr* target = OrderTarget(st, item);
    // An item that is neither an ordinal nor an alias is bound as its own expression.
    if (target == nullptr) {
      ev.Bind(item.expr.get());
      target = item.expr.get();
    }
    keys.push_back(target);
  }

  Result result;
  result.is_query = true;
  for (size_t i = 0; i < st.items.size(); ++i) {
    Column column = DescribeExpr(table, *st.items[i].expr);
    if (!st.items[i].alias.empty()) {
      column.name = platform::AsciiLower(st.items[i].alias);
    } else if (st.items[i].expr->kind != Expr::Kind::kColumn) {
      // An unnamed computed column is named by its 1-based position; for example, the third item
      // becomes exp_3.
      column.name = "exp_" + std::to_string(i + 1);
    }
    result.columns.push_back(std::move(column));
  }

  // First the matching records are copied, then their sort keys and rows are made in order.
  RecordStore matched(table.header().record_length);
  table.ScanRecords([&](uint32_t, const char* record) {
    // Records flagged '*' are deleted and are skipped.
    if (record[0] == '*') return;
    ev.ClearScratch();
    if (ev.Holds(st.where.get(), record)) matched.Add(record);
  });
  const size_t match_count = matched.size();
  auto record_of = [&](size_t index) { return matched.Get(index); };
  std::vector<Operand> sort_keys;  // keys.size() per match
  sort_keys.reserve(match_count * keys.size());
  // Keys are stored row by row: key k of match i sits at i × width + k. Without ORDER BY, no keys
  // are computed.
  for (size_t i = 0; i < match_count && !keys.empty(); ++i) {
    ev.ClearScratch();
    for (const Expr* key : keys) {
      sort_keys.push_back(KeepKey(table, *key, ev.Evaluate(*key, record_of(i)), &ev));
    }
  }
  std::vector<size_t> order(match_count);
  std::iota(order.begin(), order.end(), 0);
  if (!keys.empty()) {
    const size_t width = keys.size();
    // Indices are sorted instead of records. A stable sort keeps equal rows in table order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      for (size_t k = 0; k < width; ++k) {
        int c = CompareKeys(sort_keys[a * width + k], sort_keys[b * width + k]);
        // Descending reverses only non-zero comparisons, so a tie still falls to the next key, and
        // nulls come last.
        if (c != 0) return st.order_by[k].descending ? c > 0 : c < 0;
      }
      return false;
    });
  }
  result.rows.reserve(order.size());
  for (size_t index : order) {
    const char* record = record_of(index);
    ev.ClearScratch();
    std::vector<Value> row;
    row.reserve(st.items.size());
    for (const SelectItem& item : st.items) {
      // Rows are evaluated after sorting, from the stored copies, and their text is labelled with
      // the table's code page.
      row.push_back(ToValue(ev.Evaluate(*item.expr, record), table.code_page()));
    }
    result.rows.push_back(std::move(row));
  }
  result.records_affected = int64_t(result.rows.size());
  return result;
}

}  // namespace vexa::foxtable
