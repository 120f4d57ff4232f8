#include "runtime/system/utilities.h"

#include <cmath>

#include "automation/compare.h"
#include "automation/conversion.h"
#include "automation/error.h"
#include "platform/codepage/utf.h"
#include "platform/home/environment.h"

namespace vexa::runtime {

using automation::CompareResult;
using automation::Variant;

std::u16string EnvironmentText(std::string_view name) {
  return platform::Utf8ToUtf16(platform::GetEnvironmentVariable(name).value_or(""));
}

bool IsNumber(const std::u16string& text) {
  if (text.size() > 32767) automation::RaiseError(automation::kErrOverflow);
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

namespace {

// Runs the steps for one value, as the utility's loop body does with its failures trapped:
// a failing comparison resumes with the step after it.
void Consider(const Variant& v, Variant& result, CompareResult better) {
  const Variant& value = v.Deref();
  if (value.type() == automation::VarType::kArray) {
    for (const Variant& w : value.AsArray().elements) {
      Variant pair[2] = {w, result};
      result = better == CompareResult::kLess ? MinOf(pair) : MaxOf(pair);
    }
    return;
  }
  bool beats = false;
  try {
    beats = automation::Compare(value, result) == better;
  } catch (const automation::AutomationError&) {
    beats = true;  // the trap resumes inside the branch that takes the value
  }
  if (beats) {
    if (!value.IsEmpty()) result = value;
  } else if (result.IsEmpty()) {
    result = value;
  }
}

Variant Extreme(std::span<const Variant> values, CompareResult better) {
  Variant result;
  for (const Variant& v : values) {
    try {
      Consider(v, result, better);
    } catch (const std::exception&) {
      // Trapped: the utility never fails.
    }
  }
  return result;
}

}  // namespace

Variant MinOf(std::span<const Variant> values) {
  return Extreme(values, CompareResult::kLess);
}

Variant MaxOf(std::span<const Variant> values) {
  return Extreme(values, CompareResult::kGreater);
}

int32_t KeepNumber(int32_t n, int16_t digits) {
  double power = std::nearbyint(std::pow(10.0, digits));  // halves to even, as ToI4 rounds
  int32_t modulus = automation::ToI4(Variant(power));     // 10 digits or more: overflow
  if (modulus == 0) automation::RaiseError(automation::kErrDivisionByZero);
  if (n == INT32_MIN) automation::RaiseError(automation::kErrOverflow);
  return std::abs(n) % modulus;
}

}  // namespace vexa::runtime
