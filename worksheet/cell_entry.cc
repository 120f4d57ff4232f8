#include "worksheet/cell_entry.h"

#include "automation/error.h"
#include "platform/text/ascii.h"

namespace vexa::worksheet {
namespace {

using automation::Variant;
using automation::VarType;

// A number as typed: the locale's form, optionally with a trailing percent sign. Hexadecimal
// and octal forms of the automation run time are not numbers on entry.
std::optional<double> EnteredNumber(std::u16string_view text, const automation::Locale& locale) {
  bool percent = !text.empty() && text.back() == u'%';
  if (percent) text.remove_suffix(1);
  if (text.find(u'&') != std::u16string_view::npos) return std::nullopt;
  if (!automation::IsNumeric(text, locale)) return std::nullopt;
  double number = automation::ParseNumber(text, locale);
  return percent ? number / 100 : number;
}

// `given` is the locale to read numbers and dates in; null for the user's, read only when a
// number or date has to be read.
Cell EnterText(const std::u16string& text, const automation::Locale* given) {
  if (text.empty()) return Cell{};
  if (text.front() == u'\'') return Cell{Variant(text.substr(1)), u""};
  if (text.front() == u'=' && text.size() > 1) return Cell{Variant(), text};
  if (platform::EqualsIgnoreCase(text, u"TRUE")) return Cell{Variant(true), u""};
  if (platform::EqualsIgnoreCase(text, u"FALSE")) return Cell{Variant(false), u""};
  if (std::optional<int32_t> error = ErrorOfLiteral(text)) {
    return Cell{Variant::Error(*error), u""};
  }
  automation::Locale locale = given != nullptr ? *given : automation::UserLocale();
  if (std::optional<double> number = EnteredNumber(text, locale)) {
    return Cell{Variant(*number), u""};
  }
  try {
    return Cell{Variant(automation::ParseDate(text, locale)), u""};
  } catch (const automation::AutomationError&) {
    // Not a date either: text.
  }
  return Cell{Variant(text), u""};
}

Cell Enter(const Variant& value, const automation::Locale* locale) {
  Variant v = automation::ValueOf(value);
  switch (v.type()) {
    case VarType::kEmpty:
    case VarType::kNull:
      return Cell{};
    case VarType::kBstr:
      return EnterText(v.AsString(), locale);
    case VarType::kI2:
    case VarType::kI4:
    case VarType::kR8:
    case VarType::kCurrency:
      return Cell{Variant(automation::ToR8(v)), u""};
    case VarType::kDate:
    case VarType::kBool:
    case VarType::kError:
      return Cell{v, u""};
    default:
      automation::RaiseError(automation::kErrTypeMismatch);
  }
}

}  // namespace

Cell EnterValue(const Variant& value) {
  return Enter(value, nullptr);
}

Cell EnterValue(const Variant& value, const automation::Locale& locale) {
  return Enter(value, &locale);
}

}  // namespace vexa::worksheet
