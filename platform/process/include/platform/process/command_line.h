// Windows command lines: how a started program's C run time splits its command line into
// arguments, and how to quote an argument so that it survives that split.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa::platform {

// Splits a whole command line: the program name first, then the arguments.
// The program name ends at the first blank or tab, or, when it starts with a quote, at the
// next quote; backslashes in it are plain characters. The arguments follow the rules of
// SplitArguments.
std::vector<std::string> SplitCommandLine(std::string_view line);

// Splits the arguments part of a command line. Blanks and tabs separate arguments outside
// quotes; a quote toggles quoting and is dropped; inside quotes a doubled quote is one quote;
// 2n backslashes before a quote give n backslashes, 2n+1 give n backslashes and a literal
// quote; other backslashes are plain. "" is an empty argument.
std::vector<std::string> SplitArguments(std::string_view arguments);

// Quotes `argument` (only when needed) so that SplitArguments gives it back unchanged.
std::string QuoteArgument(std::string_view argument);

}  // namespace vexa::platform
