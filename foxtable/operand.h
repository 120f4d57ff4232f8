// The value of an expression while a statement runs: like Value, but text refers to bytes
// that live elsewhere (the record being read, the statement's literals or its scratch store),
// so evaluating a condition over many records copies nothing. Text is always in the code
// page of the statement's table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "foxtable/value.h"

namespace vexa::foxtable {

struct Operand {
  ValueKind kind = ValueKind::kNull;
  std::string_view text;  // kText, kBinary
  int64_t integer = 0;    // kInteger, kCurrency (scaled), kLogical
  double number = 0;      // kNumber
  int32_t day = 0;        // kDate, kDateTime
  int32_t ms = 0;         // kDateTime

  static Operand Text(std::string_view text) {
    Operand o;
    o.kind = ValueKind::kText;
    o.text = text;
    return o;
  }
  static Operand Logical(bool value) {
    Operand o;
    o.kind = ValueKind::kLogical;
    o.integer = value;
    return o;
  }
  bool is_null() const { return kind == ValueKind::kNull; }
  bool is_numeric() const {
    return kind == ValueKind::kInteger || kind == ValueKind::kNumber ||
           kind == ValueKind::kCurrency;
  }
  double AsDouble() const;  // REQUIRES: is_numeric()
};

// Strings that outlive one evaluation, kept for the whole statement.
using Scratch = std::deque<std::string>;

Value ToValue(const Operand& operand, int code_page);

// `value` as an operand in `code_page`; text of another code page is converted and kept in
// `scratch`. Throws Error(kCodePage) when the text cannot be represented.
Operand FromValue(const Value& value, int code_page, Scratch* scratch);

// Byte-order comparison of two texts, the shorter one taken as padded with blanks, so
// trailing blanks never matter. Returns <0, 0 or >0.
inline int CompareText(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
  if (c != 0) return c;
  std::string_view rest = a.size() > b.size() ? a.substr(common) : b.substr(common);
  int sign = a.size() > b.size() ? 1 : -1;
  for (unsigned char ch : rest) {
    if (ch != ' ') return ch > ' ' ? sign : -sign;
  }
  return 0;
}

}  // namespace vexa::foxtable
