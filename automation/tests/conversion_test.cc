/*
 * Checks reading text as numbers, rounding and range checks of integer and currency conversions,
 * text formatting of values, locale separators, booleans, ChangeType targets, and error numbers
 * and codes. ErrorOf captures the run-time error number raised by a lambda, so each failing case
 * fits in one table row.
 */
#include "automation/conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "automation/error.h"
#include "platform/codepage/utf.h"

namespace vexa::automation {
namespace {

// The run-time error number that `body` raises, or 0.
int ErrorOf(const std::function<void()>& body) {
  // Returns 0 when nothing is raised. Other exception types pass through and fail the test.
  try {
    body();
  } catch (const AutomationError& error) {
    return error.Number();
  }
  return 0;
}

TEST(ConversionTest, StringsReadAsNumbers) {
  struct Case {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"123", 123},        {u"0123", 123},      {u"  -1.5  ", -1.5}, {u"+2", 2},
      {u"1,234.5", 1234.5}, {u"1E20", 1e20},     {u"1.5e-3", 0.0015}, {u".5", 0.5},
      {u"5.", 5},           {u"\t7\t", 7},       {u"&H1F", 31},       {u"&hFFFF", -1},
      {u"&H10000", 65536},  {u"&HFFFFFFFF", -1}, {u"&O17", 15},       {u"1e-400", 0},
      {u"-0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << platform::Utf16ToUtf8(c.text);
    EXPECT_TRUE(IsNumeric(c.text));
  }
}

TEST(ConversionTest, StringsThatAreNoNumbers) {
  const char16_t* mismatches[] = {u"",   u" ",   u"abc", u"12a",  u",5", u"1e", u"--1",  u"1 2",
                                  u"&H", u"&HG", u"&O8", u"-&H1", u".",  u"e5", u"1.2.3"};
  for (const char16_t* text : mismatches) {
    EXPECT_EQ(ErrorOf([&] { ParseNumber(text); }), kErrTypeMismatch);
    EXPECT_FALSE(IsNumeric(text));
  }
  EXPECT_EQ(ErrorOf([] { ParseNumber(u"1E400"); }), kErrOverflow);
  // &H100000000 needs 33 bits, so it overflows instead of being a mismatch.
  EXPECT_EQ(ErrorOf([] { ParseNumber(u"&H100000000"); }), kErrOverflow);
}

TEST(ConversionTest, IntegersRoundHalvesToEvenAndCheckTheirRange) {
  struct Case {
    Variant value;
    int32_t expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {2.4999, 2},
      {u"2.5", 2},
      {u" 0123 ", 123},
      {Currency{25000}, 2},
      {Currency{35000}, 4},
      {true, -1},
      {false, 0},
      {Variant(), 0},
      {Date{1.5}, 2},
      {2147483647.4, 2147483647},
      {-2147483648.5, INT32_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToI4(c.value), c.expected) << platform::Utf16ToUtf8(ToString(c.value));
  EXPECT_EQ(ToI2(Variant(-32768.5)), -32768);
  EXPECT_EQ(ToI2(Variant(u"-1")), -1);

  struct Failure {
    std::function<void()> body;
    int error;
  } failures[] = {
      {[] { ToI4(2147483647.5); }, kErrOverflow},
      {[] { ToI4(u"1E20"); }, kErrOverflow},
      {[] { ToI2(32767.5); }, kErrOverflow},
      {[] { ToI2(40000); }, kErrOverflow},
      {[] { ToI4(std::nan("")); }, kErrOverflow},
      {[] { ToI4(Variant::Null()); }, kErrInvalidUseOfNull},
      {[] { ToI4(u"abc"); }, kErrTypeMismatch},
      {[] { ToI4(Variant::Error(5)); }, kErrTypeMismatch},
      {[] { ToI4(Variant::Array({1})); }, kErrTypeMismatch},
      {[] { ToCurrency(1e16); }, kErrOverflow},
      {[] { ToR8(Variant::Null()); }, kErrInvalidUseOfNull},
  };
  for (const Failure& f : failures) EXPECT_EQ(ErrorOf(f.body), f.error);
}

TEST(ConversionTest, CurrencyKeepsFourDecimalsRoundedToEven) {
  // 1.23456 scales to 12345.6 and rounds to 12346. 0.00005 scales to 0.5 and rounds to the even 0.
  EXPECT_EQ(ToCurrency(1.23456).scaled, 12346);
  EXPECT_EQ(ToCurrency(0.00005).scaled, 0);
  EXPECT_EQ(ToCurrency(int32_t{-7}).scaled, -70000);
  EXPECT_EQ(ToCurrency(u"12.5").scaled, 125000);
  EXPECT_EQ(ToR8(Currency{-12345}), -1.2345);
}

TEST(ConversionTest, ValuesAsText) {
  struct Case {
    Variant value;
    const char16_t* text;
  } cases[] = {
      {int16_t{5}, u"5"},
      {-7, u"-7"},
      {1.5, u"1.5"},
      {1e20, u"1E+20"},
      {1234567890123456789.0, u"1.23456789012346E+18"},
      {-0.0, u"0"},
      {0.1 + 0.2, u"0.3"},
      {1e15, u"1E+15"},
      {123456789012345.0, u"123456789012345"},
      {1e-5, u"1E-05"},
      {0.0001, u"0.0001"},
      {-2.5e-7, u"-2.5E-07"},
      {Currency{12345}, u"1.2345"},
      {Currency{15000}, u"1.5"},
      {Currency{-10000}, u"-1"},
      {Currency{INT64_MIN}, u"-922337203685477.5808"},
      {true, u"True"},
      {false, u"False"},
      {Variant(), u""},
      {u"text", u"text"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToString(c.value), c.text);
  EXPECT_EQ(ErrorOf([] { ToString(Variant::Null()); }), kErrInvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { ToString(Variant::Error(7)); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToString(Variant::Array({})); }), kErrTypeMismatch);
}

TEST(ConversionTest, NumbersFollowTheLocalesSeparators) {
  Locale locale;
  locale.decimal_separator = u',';
  locale.thousands_separator = u'.';
  // With the separators swapped, "1,234.5" fails because a thousands separator follows the decimal
  // one.
  EXPECT_EQ(ParseNumber(u"1.234,5", locale), 1234.5);
  EXPECT_EQ(FormatNumber(-1.25, locale), u"-1,25");
  EXPECT_EQ(FormatCurrency(Currency{15000}, locale), u"1,5");
  EXPECT_FALSE(IsNumeric(u"1,234.5", locale));
}

TEST(ConversionTest, Booleans) {
  struct Case {
    Variant value;
    bool expected;
  } cases[] = {
      {u"True", true}, {u"false", false},  {u" TRUE ", true}, {u"0", false},       {u"5", true},
      {u"-0.5", true}, {Variant(), false}, {0.0, false},      {Currency{1}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToBool(c.value), c.expected) << platform::Utf16ToUtf8(ToString(c.value));
  EXPECT_EQ(ErrorOf([] { ToBool(u"yes"); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToBool(Variant::Null()); }), kErrInvalidUseOfNull);
}

TEST(ConversionTest, ChangeTypeGivesTheAskedType) {
  EXPECT_EQ(ChangeType(u"42", VarType::kI4).type(), VarType::kI4);
  EXPECT_EQ(ChangeType(42, VarType::kBstr).AsString(), u"42");
  EXPECT_EQ(ChangeType(u"x", VarType::kVariant).AsString(), u"x");
  // Empty becomes a null object, while a number cannot become an object.
  EXPECT_TRUE(ChangeType(Variant(), VarType::kDispatch).AsObject() == nullptr);
  EXPECT_EQ(ErrorOf([] { ChangeType(5, VarType::kDispatch); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ChangeType(5, VarType::kArray); }), kErrTypeMismatch);
  Variant target = 1;
  Variant reference = Variant::ByRef(target);
  // Converting to kVariant gives the referenced value, not the reference.
  EXPECT_FALSE(ChangeType(reference, VarType::kVariant).IsByRef());
}

TEST(ErrorTest, NumbersCodesAndDescriptions) {
  try {
    RaiseError(kErrObjectNotSet);
  } catch (const AutomationError& error) {
    // The low 16 bits of the code hold the number: 0x5B is 91, and 0xBCD below is 3021.
    EXPECT_EQ(error.Number(), 91);
    EXPECT_EQ(static_cast<uint32_t>(error.code()), 0x800A005Bu);
    EXPECT_EQ(error.info().description, u"Object variable or With block variable not set");
  }
  AutomationError component(ErrorInfo{kFailUnspecified, u"Provider", u"Own text"});
  // An error built from a failure code reports that code itself as its number.
  EXPECT_EQ(component.Number(), kFailUnspecified);
  EXPECT_STREQ(component.what(), "Own text (Provider, code 0x80004005)");
  EXPECT_EQ(static_cast<uint32_t>(FailureCodeOf(3021)), 0x800A0BCDu);
}

}  // namespace
}  // namespace vexa::automation
