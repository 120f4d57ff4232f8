// Running a script file, a text or the interactive prompt, with the reporting of errors that
// the script does not catch.
//
// An uncaught error prints "Error N: message" on the error stream, then where it happened
// ("Line L of PROGRAM: code"), and gives exit status 1; a normal end or QUIT gives 0.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace vexa::vfphost {

// Runs the file `path` (a Windows or host path). Returns the exit status.
int RunFile(const std::string& path, std::ostream& out, std::ostream& err);

// Runs `text` as a program named `name`. Returns the exit status.
int RunText(std::string_view text, const std::string& name, std::ostream& out, std::ostream& err);

// Reads statements from `in` one at a time (a block is read to its end) and runs each,
// reporting errors without stopping; `prompt` is shown before each. Returns 0 at the end of
// the input or after QUIT.
int RunInteractive(std::istream& in, std::ostream& out, std::ostream& err,
                   const std::string& prompt);

}  // namespace vexa::vfphost
