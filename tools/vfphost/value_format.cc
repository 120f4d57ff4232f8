/*
 * Turns automation Variants into the text the host prints. FormatValue picks a form for each
 * variant type and hands doubles to FormatNumber. FormatStr rounds and pads a number to a fixed
 * width, and TypeLetter maps each type to one letter. Splitting or formatting a date can fail, so
 * both date paths catch the exception and fall back to a fixed text or letter. The functions share
 * no state.
 */
#include "value_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "automation/conversion.h"
#include "automation/date.h"
#include "platform/codepage/utf.h"

namespace vexa::vfphost {

using automation::Variant;
using automation::VarType;

namespace {

// Its caller TypeLetter wraps it in a try block and treats a failure as a date with a time.
bool HasTime(automation::Date date) {
  return automation::SplitDate(date).HasTimeOfDay();
}

std::string FormatDateValue(automation::Date date) {
  try {
    return automation::IsoDateText(date);
  } catch (const std::exception&) {
    return "(Invalid date)";
  }
}

}  // namespace

std::string FormatNumber(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  // Whole numbers below 1e21 in magnitude print as plain digits. Larger ones and fractions go to
  // std::to_chars, whose shortest round-trip form may use an exponent.
  if (number == std::floor(number) && std::fabs(number) < 1e21) {
    char text[32];
    // Mapping zero to 0.0 prints -0.0 as "0" instead of "-0".
    std::snprintf(text, sizeof text, "%.0f", number == 0 ? 0.0 : number);
    return text;
  }
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

std::string FormatStr(double number, int length, int decimals) {
  if (length < 1) length = 1;
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  // 400 bytes hold the widest %f output: about 309 integer digits of the largest double, plus
  // sign, point and 18 decimals. A failed or cut-off write gives asterisks.
  char text[400];
  int size = std::snprintf(text, sizeof text, "%.*f", decimals, number);
  if (size < 0 || size >= static_cast<int>(sizeof text)) return std::string(length, '*');
  std::string formatted(text, size);
  // A result such as "-0.00" (from -0.001 with two decimals) has only zeros and a point after the
  // sign, so the sign is dropped.
  bool negative_zero =
      formatted.starts_with("-") && formatted.find_first_not_of("0.", 1) == std::string::npos;
  if (negative_zero) {
    formatted.erase(0, 1);
  }
  if (static_cast<int>(formatted.size()) > length) {
    // Fewer decimals first, then asterisks.
    size_t point = formatted.find('.');
    // FormatStr(123.456, 5, 3) gives "123.456", seven characters with the point at 3, so fit = 5 -
    // 3 - 1 = 1 and the retry gives "123.5". With 0 decimals there is no point, so an overflow
    // after rounding ends in asterisks, as 99999.6 in width 5 does.
    if (point != std::string::npos && static_cast<int>(point) <= length) {
      int fit = length - static_cast<int>(point) - 1;
      return FormatStr(number, length, fit > 0 ? fit : 0);
    }
    return std::string(length, '*');
  }
  return std::string(length - formatted.size(), ' ') + formatted;
}

std::string FormatValue(const Variant& value) {
  switch (value.type()) {
    case VarType::kEmpty:
      return "";
    case VarType::kNull:
      return ".NULL.";
    case VarType::kI2:
      return std::to_string(value.AsI2());
    case VarType::kI4:
      return std::to_string(value.AsI4());
    case VarType::kR8:
      return FormatNumber(value.AsR8());
    case VarType::kCurrency:
      return platform::Utf16ToUtf8(automation::FormatCurrency(value.AsCurrency()));
    case VarType::kDate:
      return FormatDateValue(value.AsDate());
    case VarType::kBstr:
      return platform::Utf16ToUtf8(value.AsString());
    case VarType::kDispatch:
      // A null object reference prints like Null.
      return value.AsObject() ? "(Object)" : ".NULL.";
    case VarType::kBool:
      return value.AsBool() ? ".T." : ".F.";
    case VarType::kError:
      return "(Error)";
    case VarType::kArray:
      return "(Array)";
    default:
      return "";
  }
}

std::string TypeLetter(const Variant& value) {
  switch (value.type()) {
    case VarType::kEmpty:
      return "U";
    case VarType::kNull:
      return "X";
    case VarType::kI2:
    case VarType::kI4:
    case VarType::kR8:
      return "N";
    case VarType::kCurrency:
      return "Y";
    case VarType::kDate:
      try {
        // A date that cannot be split counts as one with a time.
        return HasTime(value.AsDate()) ? "T" : "D";
      } catch (const std::exception&) {
        return "T";
      }
    case VarType::kBstr:
      return "C";
    case VarType::kDispatch:
      return value.AsObject() ? "O" : "X";
    case VarType::kBool:
      return "L";
    default:
      return "U";
  }
}

bool IsNumeric(const Variant& value) {
  VarType type = value.type();
  // Currency counts as numeric here, although TypeLetter gives it "Y".
  return type == VarType::kI2 || type == VarType::kI4 || type == VarType::kR8 ||
         type == VarType::kCurrency;
}

}  // namespace vexa::vfphost
