#include "textconv/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexa::textconv {
namespace {

std::string Build(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "textconv");
  return BuildArgumentText(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, RebuildsTheArgumentText) {
  EXPECT_EQ(Build({}), "");
  EXPECT_EQ(Build({"in.txt", "out.txt"}), "in.txt out.txt");
  EXPECT_EQ(Build({"my in.txt", "out.txt"}), "\"my in.txt\" out.txt");
  EXPECT_EQ(Build({"a", "", "b"}), "a \"\" b");
  EXPECT_EQ(Build({"a\tb"}), "a\tb");  // only blanks are quoted
}

TEST(CommandLine, SplitsTwoNames) {
  struct Case {
    const char* text;
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"in.txt out.txt", "in.txt", "out.txt"},
      {"\"in 1.txt\" \"out 1.txt\"", "in 1.txt", "out 1.txt"},
      {"\"in 1.txt\" out.txt", "in 1.txt", "out.txt"},
      {"a b c", "a", "b c"},              // the rest of the text is the output name
      {"a  b", "a", " b"},                // two blanks: the name begins with a blank
      {"a b\"c\" ", "a", "b\"c\" "},      // quotes inside an unquoted second name stay
      {"a \"b c\" ignored", "a", "b c"},  // text after a quoted second name is ignored
      {"\"in.txt\"", "in.txt", ""},       // a quoted name alone: the output name is empty
      {"\"in.txt\" ", "in.txt", ""},
      {"\"in.txt\"Xout.txt", "in.txt", "out.txt"},  // any character after the quote separates
      {"\"in.txt", "in.txt", ""},                   // no closing quote: to the end of the text
      {"a \"b c", "a", "b c"},
      {"a\tb c", "a\tb", "c"},  // tabs do not separate
  };
  for (const Case& c : cases) {
    std::optional<FileNames> names = SplitArgumentText(c.text);
    ASSERT_TRUE(names.has_value()) << c.text;
    EXPECT_EQ(names->input, c.input) << c.text;
    EXPECT_EQ(names->output, c.output) << c.text;
  }
}

TEST(CommandLine, NothingToDo) {
  EXPECT_FALSE(SplitArgumentText(""));
  EXPECT_FALSE(SplitArgumentText("single"));
  EXPECT_FALSE(SplitArgumentText("a\tb"));
}

}  // namespace
}  // namespace vexa::textconv
