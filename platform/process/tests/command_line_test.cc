/*
 * Table tests for the Windows-style command-line helpers. SplitArguments splits a line by the
 * run-time rules for blanks, quotes and backslashes. SplitCommandLine splits the same way but
 * keeps backslashes in the first word, the program name. Whatever QuoteArgument produces must
 * split back into the same argument.
 */
#include "platform/process/command_line.h"

#include <gtest/gtest.h>

namespace vexa::platform {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsArgumentsAsTheWindowsRunTimeDoes) {
  struct Case {
    const char* line;
    Words expected;
  };
  // Backslashes escape only before a quote. Two backslashes and then a quote give one backslash,
  // and the quote opens quoting, so the blank in b c stays inside one argument.
  const Case cases[] = {
      {"a b\tc", {"a", "b", "c"}},
      {"  lead   trail  ", {"lead", "trail"}},
      {"\"with blank\" x", {"with blank", "x"}},
      {"ab\"c d\"e", {"abc de"}},
      {"\"\" x \"\"", {"", "x", ""}},       // empty arguments
      {"a\\\\b c\\d", {"a\\\\b", "c\\d"}},  // backslashes without a quote
      {"a\\\"b", {"a\"b"}},                 // odd: literal quote
      {"a\\\\\"b c\"", {"a\\b c"}},         // even: quote toggles
      {"a\\\\\\\"b", {"a\\\"b"}},           // three then quote
      {"\"a\"\"b\"", {"a\"b"}},             // doubled quote inside quotes
      {"\"C:\\Program Files\\\\\" next", {"C:\\Program Files\\", "next"}},
      {"\"unterminated arg", {"unterminated arg"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.line), c.expected) << c.line;
}

TEST(CommandLine, TheProgramNameKeepsItsBackslashes) {
  EXPECT_EQ(SplitCommandLine("C:\\App\\run.exe -t D:\\Acc\\WS\\k.fxp"),
            (Words{"C:\\App\\run.exe", "-t", "D:\\Acc\\WS\\k.fxp"}));
  EXPECT_EQ(SplitCommandLine("\"C:\\Program Files\\x.exe\"arg \"b c\""),
            (Words{"C:\\Program Files\\x.exe", "arg", "b c"}));
  EXPECT_EQ(SplitCommandLine("prog\\\" x"), (Words{"prog\\\"", "x"}));
  // Blanks alone give no words, not one empty program name.
  EXPECT_EQ(SplitCommandLine("   "), Words{});
}

TEST(CommandLine, QuotedArgumentsSplitBackUnchanged) {
  const char* arguments[] = {"plain", "",      "two words",           "tab\there",
                             "a\"b",  "end\\", "C:\\Program Files\\", "\\\\\"",
                             "\"\""};
  std::string line;
  Words expected;
  for (const char* argument : arguments) {
    line += QuoteArgument(argument) + " ";
    expected.push_back(argument);
  }
  EXPECT_EQ(SplitArguments(line), expected) << line;
  EXPECT_EQ(QuoteArgument("plain"), "plain");
}

}  // namespace
}  // namespace vexa::platform
