/*
 * Turns a script text into logical lines. PhysicalLines cuts it at LF and drops a CR before the
 * LF. SplitLines then trims each piece, skips whole-line comments and cuts a trailing "&&" comment
 * with StripComment. It joins lines ending in ";" into one pending SourceLine, numbered by its
 * first physical line.
 */
#include "source_lines.h"

#include "platform/text/ascii.h"

namespace vexa::vfphost {
namespace {

// Expects a trimmed line; "NOTES = 1" is code, because NOTE must be followed by a blank or by the
// end of the line.
bool IsCommentLine(std::string_view line) {
  if (line.starts_with("*") || line.starts_with("&&")) return true;
  return platform::StartsWithIgnoreCase(line, "NOTE") &&
         (line.size() == 4 || platform::IsBlank(line[4]));
}

// The line without its "&&" comment; strings ("...", '...', [...]) are skipped over.
std::string_view StripComment(std::string_view line) {
  // closing is the character that would end the open string, 0 outside one; in x = "a && b" && c
  // the cut falls only at the second "&&".
  char closing = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (closing != 0) {
      if (c == closing) closing = 0;
    } else if (c == '"' || c == '\'') {
      closing = c;
    } else if (c == '[') {
      closing = ']';
    } else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') {
      return line.substr(0, i);
    }
  }
  return line;
}

std::vector<std::string_view> PhysicalLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::vector<SourceLine> SplitLines(std::string_view text) {
  std::vector<SourceLine> result;
  std::vector<std::string_view> lines = PhysicalLines(text);
  SourceLine pending;
  bool continuing = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = platform::TrimBlanks(lines[i]);
    // Comment lines are recognised only at the start of a logical line, so a continued piece
    // beginning with "*" stays code.
    if (!continuing && IsCommentLine(line)) continue;
    std::string_view code = platform::TrimBlanks(StripComment(line));
    if (!continuing) pending = SourceLine{static_cast<int>(i) + 1, ""};
    bool continues = code.ends_with(';');
    if (continues) code = platform::TrimBlanks(code.substr(0, code.size() - 1));
    if (!pending.code.empty() && !code.empty()) pending.code += ' ';
    pending.code += code;
    continuing = continues;
    if (!continuing && !pending.code.empty()) result.push_back(std::move(pending));
  }
  // A text whose last line ends in ";" still yields the line gathered so far.
  if (continuing && !pending.code.empty()) result.push_back(std::move(pending));
  return result;
}

}  // namespace vexa::vfphost
