#include "textconv/command_line.h"

namespace vexa::textconv {
namespace {

// The text after an opening quote at `text[0]` up to the next quote, or to the end. `closing`
// receives the position of the closing quote (npos when there is none).
std::string_view QuotedName(std::string_view text, size_t& closing) {
  closing = text.find('"', 1);
  return closing == std::string_view::npos ? text.substr(1) : text.substr(1, closing - 1);
}

}  // namespace

std::string BuildArgumentText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (i > 1) text += ' ';
    bool quote = argument.empty() || argument.find(' ') != std::string_view::npos;
    if (quote) text += '"';
    text += argument;
    if (quote) text += '"';
  }
  return text;
}

std::optional<FileNames> SplitArgumentText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  FileNames names;
  std::string_view rest;
  if (text[0] == '"') {
    size_t closing = 0;
    names.input = QuotedName(text, closing);
    // The closing quote and the one character after it are dropped.
    if (closing != std::string_view::npos && closing + 2 < text.size()) {
      rest = text.substr(closing + 2);
    }
  } else {
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    names.input = text.substr(0, blank);
    rest = text.substr(blank + 1);
  }
  if (!rest.empty() && rest[0] == '"') {
    size_t closing = 0;
    names.output = QuotedName(rest, closing);
  } else {
    names.output = rest;
  }
  return names;
}

}  // namespace vexa::textconv
