/*
 * Unit tests for IsNumber, MinOf/MaxOf and KeepNumber, called directly rather than through
 * automation. Failures are checked by the automation error number they raise, caught by a local
 * ErrorOf helper.
 */
#include "runtime/system/utilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "automation/error.h"

namespace vexa::runtime {
namespace {

using automation::Variant;

// Runs `call` and returns the Number of the AutomationError it throws, or 0 when it returns
// normally. Exceptions of any other type pass through.
int ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const automation::AutomationError& error) {
    return error.Number();
  }
  return 0;
}

TEST(IsNumber, OnlyDigitsCount) {
  EXPECT_TRUE(IsNumber(u"0123456789"));
  // The empty string counts as a number, and only ASCII digits are accepted: sign, point, blank
  // and the non-ASCII digit all fail.
  EXPECT_TRUE(IsNumber(u""));
  for (const char16_t* text : {u"12a", u"-1", u"1.5", u" 1", u"\u0661"})
    EXPECT_FALSE(IsNumber(text));
  // 32767 characters is the longest accepted length; one more raises error 6.
  EXPECT_TRUE(IsNumber(std::u16string(32767, u'7')));
  EXPECT_EQ(ErrorOf([] { IsNumber(std::u16string(32768, u'7')); }), 6);
}

TEST(MinMax, FollowTheRunTimeComparison) {
  struct Case {
    std::vector<Variant> values;
    Variant min;
    Variant max;
  };
  Variant arrays[] = {Variant::Array({Variant(int32_t{5})}),
                      Variant::Array({Variant(int32_t{2}), Variant(int32_t{9})})};
  // Per case: a string ranks above a number in either order, arrays are flattened, nested ones
  // too, Empty is skipped, "B" ranks below "a", a leading Null wins both results while a later
  // Null is skipped, and an empty list gives Empty.
  const Case cases[] = {
      {{int32_t{3}, int32_t{1}, int32_t{2}}, int32_t{1}, int32_t{3}},
      {{Variant(u"abc"), int32_t{5}}, int32_t{5}, Variant(u"abc")},
      {{int32_t{5}, Variant(u"abc")}, int32_t{5}, Variant(u"abc")},
      {{arrays[0], arrays[1]}, int32_t{2}, int32_t{9}},
      {{Variant(), int32_t{4}}, int32_t{4}, int32_t{4}},
      {{}, Variant(), Variant()},
      {{Variant(u"b"), Variant(u"a")}, Variant(u"a"), Variant(u"b")},
      {{Variant(u"B"), Variant(u"a")}, Variant(u"B"), Variant(u"a")},
      {{Variant::Null(), int32_t{1}}, Variant::Null(), Variant::Null()},    // the first Null stays
      {{int32_t{1}, Variant::Null(), int32_t{0}}, int32_t{0}, int32_t{1}},  // a later one is passed
      {{Variant::Array({Variant::Array({int32_t{7}, int32_t{-3}})}), 2.5}, int32_t{-3}, int32_t{7}},
      // A failing comparison lets the value in: the error value, then 1 past it.
      {{Variant::Error(5), int32_t{1}}, int32_t{1}, int32_t{1}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_TRUE(automation::Identical(MinOf(c.values), c.min)) << "case " << i;
    EXPECT_TRUE(automation::Identical(MaxOf(c.values), c.max)) << "case " << i;
  }
}

TEST(KeepNumber, KeepsTheLastDigits) {
  // The result is the last `digits` decimal digits of the absolute value: -123456 with 2 gives 56,
  // and 0 digits gives 0. Asking for 10 digits raises 6, a negative count raises 11, and INT32_MIN
  // raises 6.
  EXPECT_EQ(KeepNumber(123456, 3), 456);
  EXPECT_EQ(KeepNumber(-123456, 2), 56);
  EXPECT_EQ(KeepNumber(123456, 0), 0);
  EXPECT_EQ(KeepNumber(5, 9), 5);
  EXPECT_EQ(ErrorOf([] { KeepNumber(5, 10); }), 6);
  EXPECT_EQ(ErrorOf([] { KeepNumber(5, -1); }), 11);
  EXPECT_EQ(ErrorOf([] { KeepNumber(INT32_MIN, 3); }), 6);
}

}  // namespace
}  // namespace vexa::runtime
