// The value utilities of the system class: isNumber, Min, Max and KeepNumber.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "automation/variant.h"

namespace vexa::runtime {

// The Windows environment variable `name` of this process; "" when it is not defined.
std::u16string EnvironmentText(std::string_view name);

// True when every character is a digit 0 to 9 (the empty text included). Raises overflow (6)
// for a text longer than 32,767 characters, whose length a 16-bit integer cannot hold.
bool IsNumber(const std::u16string& text);

// The first smallest (largest) of the values, arrays flattened to any depth; Empty when every
// value is Empty or there is none. Comparisons follow the automation run time (a number is
// below any string, Empty is 0 or "", nothing compares true with Null). A comparison that
// fails lets the value replace the result unless it is Empty. Never raises.
automation::Variant MinOf(std::span<const automation::Variant> values);
automation::Variant MaxOf(std::span<const automation::Variant> values);

// The last `digits` decimal digits of |n| as a number. Raises overflow (6) for 10 digits or
// more or for the smallest 32-bit integer, and division by zero (11) for negative digits.
int32_t KeepNumber(int32_t n, int16_t digits);

}  // namespace vexa::runtime
