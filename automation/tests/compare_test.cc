/*
 * Checks Compare's ordering across number, currency, string, boolean, date, Empty and Null values.
 * Null makes every comparison kNull, arrays and error values raise a type mismatch, and references
 * compare by their target.
 */
#include "automation/compare.h"

#include <gtest/gtest.h>

#include "automation/error.h"
#include "platform/codepage/utf.h"

namespace vexa::automation {
namespace {

constexpr CompareResult kLess = CompareResult::kLess;
constexpr CompareResult kEqual = CompareResult::kEqual;
constexpr CompareResult kGreater = CompareResult::kGreater;
constexpr CompareResult kNull = CompareResult::kNull;

TEST(CompareTest, RulesOfTheRunTime) {
  struct Case {
    Variant a, b;
    CompareResult expected;
  } cases[] = {
      {1, 2, kLess},
      {2.5, int16_t{2}, kGreater},
      {Currency{15000}, 1.5, kEqual},
      {Currency{-1}, Currency{0}, kLess},
      {u"a", u"b", kLess},
      {u"B", u"a", kLess},  // by code: upper case first
      {u"a", u"A", kGreater},
      {u"ab", u"a", kGreater},
      {u"\u00E9", u"z", kGreater},
      {5, u"abc", kLess},  // a number is below any string
      {u"abc", 5, kGreater},
      {u"5", 10, kGreater},
      {Variant(), 0, kEqual},
      {Variant(), -1, kGreater},
      {Variant(), u"", kEqual},
      {Variant(), u"a", kLess},
      {u"a", Variant(), kGreater},
      {Variant(), Variant(), kEqual},
      {true, 0, kLess},  // True is -1
      {false, 0, kEqual},
      {Date{1}, 2, kLess},
      {Variant::Null(), 1, kNull},
      {1, Variant::Null(), kNull},
      {Variant::Null(), Variant::Null(), kNull},
      {Variant::Null(), Variant(), kNull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compare(c.a, c.b), c.expected)
        << platform::Utf16ToUtf8(c.a.TypeName() + u" " + c.b.TypeName());
  }
}

TEST(CompareTest, ArraysAndErrorValuesCannotBeCompared) {
  for (const Variant& odd : {Variant::Array({1}), Variant::Error(5)}) {
    try {
      Compare(odd, 1);
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& error) {
      EXPECT_EQ(error.Number(), kErrTypeMismatch);
    }
  }
}

TEST(CompareTest, ReferencesCompareByWhatTheyReferTo) {
  Variant x = 3;
  EXPECT_EQ(Compare(Variant::ByRef(x), 3), kEqual);
}

}  // namespace
}  // namespace vexa::automation
