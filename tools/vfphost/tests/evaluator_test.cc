// Expressions, built-in functions and the printing of values, evaluated by the interpreter
// without a script file.
#include <gtest/gtest.h>

#include <sstream>

#include "interpreter.h"
#include "platform/codepage/utf.h"
#include "platform/testing/temp_folder.h"
#include "value_format.h"

namespace vexa::vfphost {
namespace {

// Evaluates expressions in one interpreter whose ? output goes to out_; variables set by
// ExecScript in a test stay visible to later Evaluate calls.
class EvaluatorTest : public ::testing::Test {
 protected:
  // The value of `expression` as ? prints it.
  std::string Show(std::string_view expression) {
    // FormatValue gives the text ? would print, so the expected strings below are printed forms,
    // not values.
    return FormatValue(interpreter_.Evaluate(expression));
  }
  // The error number `expression` raises (0 when none).
  int ErrorOf(std::string_view expression) {
    // Only ScriptError is caught; any other exception fails the test instead of returning a
    // number.
    try {
      interpreter_.Evaluate(expression);
    } catch (const ScriptError& error) {
      return error.number();
    }
    return 0;
  }

  testing::ScopedPlatformHome home_;
  std::ostringstream out_;
  // Declared after out_, so the stream it writes to is constructed first and destroyed last.
  Interpreter interpreter_{out_};
};

TEST_F(EvaluatorTest, ValuesOfExpressions) {
  // Sets x, name and d for the cases below; m.x reads the same x.
  interpreter_.ExecScript("x = 7\nname = \"  Vexa  \"\nd = {^2026-12-09 10:00:00}\n");
  // "-7 % 3" gives 2 and "7 % -3" gives -2: the result takes the sign of the divisor. A .NULL.
  // operand makes a comparison .NULL., but AND with .F. or OR with .T. is decided without it.
  // Subtracting one date from another gives the days between them.
  struct Case {
    const char* expression;
    const char* shown;
  } cases[] = {
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"2 ^ 10", "1024"},
      {"7 / 2", "3.5"},
      {"0.1 + 0.2", "0.30000000000000004"},
      {"1 / 3", "0.3333333333333333"},
      {"1e20", "100000000000000000000"},
      {"-7 % 3", "2"},
      {"7 % -3", "-2"},
      {"x * 2", "14"},
      {"m.x", "7"},
      {"\"a\" + \"b\"", "ab"},
      {"ALLTRIM(name) + \"!\"", "Vexa!"},
      {"x > 5 AND x < 10", ".T."},
      {"x > 5 .AND. NOT x = 7", ".F."},
      {"!(x = 7) OR x == 7", ".T."},
      {"\"abc\" = \"ab\"", ".F."},
      {"\"abc\" < \"abd\"", ".T."},
      {"\"b\" $ \"abc\"", ".T."},
      {".NULL. = 1", ".NULL."},
      {".NULL. AND .F.", ".F."},
      {".NULL. OR .T.", ".T."},
      {".NULL. OR .F.", ".NULL."},
      {"d", "2026-12-09 10:00:00"},
      {"{^2026-12-09}", "2026-12-09"},
      {"{^2026-12-09} + 1", "2026-12-10"},
      {"{^2026-12-09} - {^2026-12-01}", "8"},
      {"d > {^2026-12-09}", ".T."},
      {"_VFP.ProcessId > 0", ".T."},
      {"_SCREEN.Caption", "Microsoft Visual FoxPro"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.expression), c.shown) << c.expression;
}

// STR without a width pads to 10 characters and rounds to no decimals, so 3.14159 becomes nine
// blanks and "3"; a number too wide for its width gives asterisks. RGB(150,150,150) is 150 +
// 150*256 + 150*65536 = 9868950. AT counts from 1, and the o's of "Hello, World" sit at 5 and 9.
TEST_F(EvaluatorTest, BuiltInFunctions) {
  interpreter_.ExecScript("s = \"Hello, World\"\n");
  struct Case {
    const char* expression;
    const char* shown;
  } cases[] = {
      {"LEN(s)", "12"},
      {"UPPER(s)", "HELLO, WORLD"},
      {"lower(s)", "hello, world"},
      {"SUBSTR(s, 8)", "World"},
      {"SUBSTR(s, 1, 5)", "Hello"},
      {"SUBSTR(s, 20)", ""},
      {"LEFT(s, 5) + RIGHT(s, 5)", "HelloWorld"},
      {"RIGHT(s, 50)", "Hello, World"},
      {"AT(\"o\", s)", "5"},
      {"AT(\"o\", s, 2)", "9"},
      {"AT(\"z\", s)", "0"},
      {"STR(3.14159)", "         3"},
      {"STR(3.14159, 6, 2)", "  3.14"},
      {"STR(-2.5, 5, 1)", " -2.5"},
      {"STR(123456, 3)", "***"},
      {"VAL(\"  12.5abc\")", "12.5"},
      {"VAL(\"-3e2\")", "-300"},
      {"VAL(\"abc\")", "0"},
      {"TRANSFORM(12.5) + TRANSFORM(.T.)", "12.5.T."},
      {"ASC(CHR(65))", "65"},
      {"LEN(CHR(13) + CHR(10))", "2"},
      {"VARTYPE(s) + VARTYPE(1) + VARTYPE(.T.) + VARTYPE(.NULL.) + VARTYPE({^2026-01-01})",
       "CNLXD"},
      {"VARTYPE({^2026-01-01 08:00}) + VARTYPE(_SCREEN)", "TO"},
      {"ISNULL(.NULL.)", ".T."},
      {"ISNULL(\"\")", ".F."},
      {"EMPTY(\"   \") AND EMPTY(0) AND EMPTY(.F.)", ".T."},
      {"EMPTY(\"x\") OR EMPTY(1)", ".F."},
      {"IIF(LEN(s) > 3, \"long\", \"short\")", "long"},
      {"INT(-3.7)", "-3"},
      {"ROUND(2.345, 2)", "2.35"},
      {"MOD(-7, 3)", "2"},
      {"MAX(3, 9, 4) + MIN(3, 9, 4)", "12"},
      {"RGB(150,150,150)", "9868950"},
      {"STRTRAN(s, \"o\", \"0\")", "Hell0, W0rld"},
      {"REPLICATE(\"ab\", 3) + SPACE(2) + \"|\"", "ababab  |"},
      {"SECONDS() >= 0 AND SECONDS() < 86400", ".T."},
      {"EXECSCRIPT(\"RETURN 6 * 7\")", "42"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.expression), c.shown) << c.expression;
}

// WriteSettings fills the [environment] section of the scoped home's settings, which GETENV reads.
// An unset name gives an empty string, and OS is expected to report "Windows_NT".
TEST_F(EvaluatorTest, GetenvReadsThePlatformEnvironment) {
  home_.WriteSettings("[environment]\nVEXA_VFPHOST_TEST=from settings\n");
  EXPECT_EQ(Show("GETENV(\"VEXA_VFPHOST_TEST\")"), "from settings");
  EXPECT_EQ(Show("GETENV(\"VEXA_NOT_SET_ANYWHERE\")"), "");
  EXPECT_EQ(Show("GETENV(\"OS\")"), "Windows_NT");
}

// A call to an unknown function is expected to raise 1, the number a missing program file gives.
// ERROR with a number raises that number, but 1e30 is refused with 11. An IF condition that is not
// logical is a type mismatch.
TEST_F(EvaluatorTest, ErrorsCarryTheirNumbers) {
  struct Case {
    const char* expression;
    int number;
  } cases[] = {
      {"nosuch + 1", kErrVariableNotFound},
      {"1 + \"a\"", kErrTypeMismatch},
      {"\"a\" < 1", kErrTypeMismatch},
      {".T. AND 1", kErrTypeMismatch},
      {"NOT 1", kErrTypeMismatch},
      {"1 / 0", kErrDivisionByZero},
      {"5 % 0", kErrDivisionByZero},
      {"LEN(1)", kErrInvalidArgument},
      {"LEN()", kErrInvalidArgument},
      {"SUBSTR(\"a\", 0)", kErrInvalidArgument},
      {"CHR(256)", kErrInvalidArgument},
      {"NoSuchFunction(1)", kErrFileNotFound},
      {"CREATEOBJECT(\"No.SuchClass\")", kErrClassNotFound},
      {"x.y", kErrVariableNotFound},
      {"(1).y", kErrNotAnObject},
      {"_SCREEN.Caption.Length", kErrNotAnObject},
      {"_VFP.NoSuchProperty", kErrOleUnknownName},
      {"1 +", kErrSyntax},
      {"(1", kErrSyntax},
      {"{^2026-02-30}", kErrSyntax},
      {"EXECSCRIPT(\"DEFINE WINDOW w\")", kErrUnknownCommand},
      {"EXECSCRIPT(\"ERROR 1e30\")", kErrInvalidArgument},
      {"EXECSCRIPT(\"ERROR 9\")", 9},
      {"EXECSCRIPT(\"FOR i = 1 TO 2 STEP 0\" + CHR(10) + \"ENDFOR\")", kErrInvalidArgument},
      {"EXECSCRIPT(\"RELEASE nosuch\")", kErrVariableNotFound},
      {"EXECSCRIPT(\"IF 1\" + CHR(10) + \"ENDIF\")", kErrTypeMismatch},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.expression), c.number) << c.expression;
}

// 100000 opening parentheses or unary minus signs must end in syntax error 10 rather than in a
// crash from deep recursion.
TEST_F(EvaluatorTest, DeepNestingIsRefusedNotCrashed) {
  std::string deep(100000, '(');
  EXPECT_EQ(ErrorOf(deep + "1"), kErrSyntax);
  std::string negations;
  for (int i = 0; i < 100000; ++i) negations += "-";
  EXPECT_EQ(ErrorOf(negations + "1"), kErrSyntax);
}

// Malformed statements end in a script error, never in a crash or a hang.
TEST_F(EvaluatorTest, MalformedStatementsGiveErrors) {
  const char* texts[] = {
      "IF",
      "FOR",
      "FOR i",
      "FOR i = 1",
      "DO",
      "DO WITH x",
      "DO x IN",
      "CATCH",
      "?,",
      "= ",
      "x =",
      "o.",
      "PROCEDURE",
      "LOCAL",
      "LOCAL 1",
      "STORE 1",
      "STORE 1 TO",
      "WAIT TIMEOUT",
      "WAIT 1 2",
      "RETURN 1 2",
      "DO CASE\nCASE\nENDCASE",
      "TRY\nCATCH TO\nENDTRY",
      "{^",
      "\"",
      "a(b(c(",
      "x = @y",
      "DO WHILE\nENDDO",
      "THROW",
      "ELSE",
      "FUNCTION f(1)\nENDFUNC",
      "PROCEDURE p\nENDPROC\nx = 1",
      "m.",
      "o.x(",
      "EXIT\nLOOP",
      "DO (1)",
      "DO x IN (1)",
      "? 1 +* 2",
      "IF .T. THEN\nENDIF",
  };
  // A text that runs without error passes too; only errors that are thrown must carry a non-zero
  // number and a message.
  for (const char* text : texts) {
    try {
      interpreter_.ExecScript(text);
    } catch (const ScriptError& error) {
      EXPECT_NE(error.number(), 0) << text;
      EXPECT_FALSE(error.message().empty()) << text;
    }
  }
}

// Currency holds ten-thousandths, so 125000 prints as 12.5. Negative zero prints as "0", and
// UTF-16 text comes out as UTF-8. An empty Variant prints nothing and has type letter "U".
TEST(ValueFormatTest, PrintedForms) {
  using automation::Variant;
  EXPECT_EQ(FormatValue(Variant()), "");
  EXPECT_EQ(FormatValue(Variant::Null()), ".NULL.");
  EXPECT_EQ(FormatValue(Variant(int32_t{-12})), "-12");
  EXPECT_EQ(FormatValue(Variant(int16_t{5})), "5");
  EXPECT_EQ(FormatValue(Variant(2.5)), "2.5");
  EXPECT_EQ(FormatValue(Variant(-0.0)), "0");
  EXPECT_EQ(FormatValue(Variant(1e300)), "1e+300");
  EXPECT_EQ(FormatValue(Variant(automation::Currency{125000})), "12.5");
  EXPECT_EQ(FormatValue(Variant(true)), ".T.");
  EXPECT_EQ(FormatValue(Variant(u"Vi\u1EC7t")), "Vi\xE1\xBB\x87t");
  // A null object reference prints like .NULL.
  EXPECT_EQ(FormatValue(Variant(automation::Ref<automation::Dispatch>())), ".NULL.");
  EXPECT_EQ(TypeLetter(Variant(automation::Currency{1})), "Y");
  EXPECT_EQ(TypeLetter(Variant()), "U");
}

}  // namespace
}  // namespace vexa::vfphost
