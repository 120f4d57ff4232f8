// The converter program's command line: the argument text and the two file names in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::textconv {

// Rebuilds the argument text from the arguments after the program's name, the way a Windows
// command line carries them: an argument that is empty or holds a blank is put in double
// quotes, and one blank separates arguments.
std::string BuildArgumentText(int argc, const char* const* argv);

struct FileNames {
  std::string input;
  std::string output;
};

// Splits the argument text into the input and the output name. Only the blank separates; a
// double quote groups. The first name ends at its closing quote (the character after that quote
// is dropped as the separator) or, unquoted, at the first blank; the second name is a quoted
// name or the whole rest of the text. A quoted name without its closing quote runs to the end
// of the text. Gives nothing for an empty text or for an unquoted single word.
std::optional<FileNames> SplitArgumentText(std::string_view text);

}  // namespace vexa::textconv
