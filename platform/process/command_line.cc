/*
 * Splits Windows command lines the way the C run time does, and quotes arguments so they survive
 * that split. SplitCommandLine reads the program name by its own simpler rule and then hands the
 * rest to AppendArguments. SplitArguments calls AppendArguments from the start of its text.
 * AppendArguments skips blanks and calls ReadArgument once per argument.
 */
#include "platform/process/command_line.h"

namespace vexa::platform {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Reads one argument starting at `i` (not at a blank); leaves `i` after it.
std::string ReadArgument(std::string_view text, size_t& i) {
  std::string argument;
  bool quoted = false;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\') {
      // How a run of backslashes reads depends on what follows it. Three backslashes before a
      // quote give one backslash and a literal quote. Four give two backslashes and leave the
      // quote to toggle quoting.
      size_t count = 0;
      while (i < text.size() && text[i] == '\\') ++count, ++i;
      if (i < text.size() && text[i] == '"') {
        argument.append(count / 2, '\\');
        if (count % 2 == 1) {
          argument += '"';
          ++i;
        }
      } else {
        argument.append(count, '\\');
      }
    } else if (c == '"') {
      // Inside quotes, "" gives one quote and quoting stays on: "a""b" gives a"b.
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        argument += '"';
        i += 2;
      } else {
        // Outside quotes, "" toggles quoting on and then off, and ReadArgument returns "", which
        // AppendArguments still pushes as an empty argument.
        quoted = !quoted;
        ++i;
      }
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      argument += c;
      ++i;
    }
  }
  return argument;
}

void AppendArguments(std::string_view text, size_t i, std::vector<std::string>& out) {
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) return;
    out.push_back(ReadArgument(text, i));
  }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i >= line.size()) return out;
  // A quoted program name runs to the next quote with no escapes, and an unclosed quote takes the
  // rest of the line.
  if (line[i] == '"') {
    size_t close = line.find('"', i + 1);
    size_t end = close == std::string_view::npos ? line.size() : close;
    out.emplace_back(line.substr(i + 1, end - i - 1));
    // Scanning resumes right after the closing quote, so `"a"b c` gives the name a and the
    // arguments b and c.
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    out.emplace_back(line.substr(start, i - start));
  }
  AppendArguments(line, i, out);
  return out;
}

std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> out;
  AppendArguments(arguments, 0, out);
  return out;
}

std::string QuoteArgument(std::string_view argument) {
  // A lone backslash needs no quoting, since it is plain unless a quote follows it. An empty
  // argument still gets quotes, giving "".
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes sit before the closing quote, so they are doubled: `a b\` becomes `"a
  // b\\"`.
  quoted.append(backslashes * 2, '\\');  // before the closing quote
  quoted += '"';
  return quoted;
}

}  // namespace vexa::platform
