// Splitting a script text into logical lines.
//
// Comments go: a line whose first word is "*", "NOTE" or "&&", and everything from "&&"
// outside a string to the end of the line. A line ending in ";" continues on the next one
// (the pieces are joined with one blank). Blank lines are dropped. Line ends may be LF or
// CR LF; a leading UTF-8 byte-order mark is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa::vfphost {

struct SourceLine {
  int number = 0;    // the 1-based number of the line's first physical line
  std::string code;  // without comments, trimmed
};

std::vector<SourceLine> SplitLines(std::string_view text);

}  // namespace vexa::vfphost
