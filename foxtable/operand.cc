/*
 * Converts between Value, which owns its bytes, and Operand, which only views them, and gives
 * numeric operands one double form. FromValue moves text into the statement table's code page,
 * keeping converted copies in the caller's Scratch. ToValue copies the viewed bytes back into an
 * owning Value.
 */
#include "operand.h"

#include "foxtable/code_page.h"
#include "foxtable/error.h"

namespace vexa::foxtable {

double Operand::AsDouble() const {
  switch (kind) {
    case ValueKind::kInteger:
      return double(integer);
    case ValueKind::kCurrency:
      // Currency holds the amount times 10,000, so 12345 gives 1.2345.
      return double(integer) / 10000.0;
    default:
      // Returns the number part for kNumber and for every other kind.
      return number;
  }
}

Value ToValue(const Operand& operand, int code_page) {
  switch (operand.kind) {
    case ValueKind::kNull:
      return Value::Null();
    case ValueKind::kText:
      // The bytes are labelled with `code_page` as given, with no conversion.
      return Value::Text(std::string(operand.text), code_page);
    case ValueKind::kBinary:
      return Value::Binary(std::string(operand.text));
    case ValueKind::kInteger:
      return Value::Integer(operand.integer);
    case ValueKind::kNumber:
      return Value::Number(operand.number);
    case ValueKind::kCurrency:
      return Value::Currency(operand.integer);
    case ValueKind::kDate:
      return Value::Date(operand.day);
    case ValueKind::kDateTime:
      return Value::DateTime(operand.day, operand.ms);
    case ValueKind::kLogical:
      return Value::Logical(operand.integer != 0);
  }
  // Reached only if kind holds a value outside the enum.
  return Value::Null();
}

Operand FromValue(const Value& value, int code_page, Scratch* scratch) {
  Operand o;
  o.kind = value.kind();
  switch (value.kind()) {
    case ValueKind::kText: {
      // With the same code page, the operand views the Value's own bytes, so the Value must
      // outlive the operand.
      if (value.code_page() == code_page) {
        o.text = value.bytes();
        break;
      }
      std::optional<std::string> converted =
          ConvertText(value.bytes(), value.code_page(), code_page);
      if (!converted) {
        throw Error(ErrorCode::kCodePage, "The text \"" + value.ToUtf8() +
                                              "\" cannot be represented in code page " +
                                              std::to_string(code_page));
      }
      // A deque keeps its earlier elements in place when one is added, so views taken into earlier
      // scratch strings stay valid.
      scratch->push_back(std::move(*converted));
      o.text = scratch->back();
      break;
    }
    case ValueKind::kBinary:
      o.text = value.bytes();
      break;
    case ValueKind::kInteger:
    case ValueKind::kCurrency:
      o.integer = value.integer();
      break;
    case ValueKind::kLogical:
      // A logical is stored as 1 or 0.
      o.integer = value.logical();
      break;
    case ValueKind::kNumber:
      o.number = value.number();
      break;
    case ValueKind::kDate:
    case ValueKind::kDateTime:
      o.day = value.julian_day();
      // A plain Date also copies ms, which its factory leaves at 0.
      o.ms = value.milliseconds();
      break;
    case ValueKind::kNull:
      break;
  }
  return o;
}

}  // namespace vexa::foxtable
