/*
 * Keeps an INI text as a list of lines, each tagged as a header, an entry or other and holding its
 * own text, so an edited file keeps its comments, blank lines and layout. Parse splits the text
 * and throws on a malformed line, naming its number. Sections gives a read-only view of headers
 * and entries. Get, Set and RemoveSection find a section case-insensitively through FindHeader,
 * and Set uses SectionEnd to place a new entry. Format writes the lines back, and lines that Set
 * creates are written as "key = value".
 */
#include "platform/home/ini_document.h"

#include <stdexcept>

namespace vexa::platform {

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  bool in_section = false;
  int number = 0;
  while (!text.empty()) {
    // Lines are split on '\n', and a last line without one still counts; an empty text gives an
    // empty document.
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    // Dropping a trailing '\r' lets CRLF files parse like LF files; Format does not restore it.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    Line line;
    line.text = std::string(raw);
    std::string_view body = TrimBlanks(raw);
    // Blank lines and lines starting with ';' or '#' are kept verbatim as kOther.
    if (body.empty() || body[0] == ';' || body[0] == '#') {
      line.kind = Line::kOther;
    } else if (body[0] == '[') {
      // Only the last character must be ']', so "[a] x]" names the section "a] x".
      if (body.back() != ']') {
        throw std::runtime_error("line " + std::to_string(number) + ": unclosed section header");
      }
      line.kind = Line::kHeader;
      line.name = std::string(TrimBlanks(body.substr(1, body.size() - 2)));
      in_section = true;
    } else {
      size_t eq = body.find('=');
      if (eq == std::string_view::npos) {
        throw std::runtime_error("line " + std::to_string(number) + ": expected key = value");
      }
      // Rejecting entries before any header lets Sections() assume a current section exists.
      if (!in_section) {
        throw std::runtime_error("line " + std::to_string(number) + ": entry before any section");
      }
      line.kind = Line::kEntry;
      line.name = std::string(TrimBlanks(body.substr(0, eq)));
      line.value = std::string(TrimBlanks(body.substr(eq + 1)));
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

// Every line gets a '\n', so a parsed text without a final newline gains one.
std::string IniDocument::Format() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += '\n';
  }
  return out;
}

std::vector<IniDocument::Section> IniDocument::Sections() const {
  std::vector<Section> sections;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Line numbers are 1-based positions in lines_; for a freshly parsed document they match the
    // text, because Parse keeps one Line per input line.
    int number = static_cast<int>(i) + 1;
    if (line.kind == Line::kHeader) {
      sections.push_back(Section{line.name, {}, number});
    } else if (line.kind == Line::kEntry) {
      // back() always exists here, because Parse rejects an entry before any header and Set adds a
      // header before its entry.
      sections.back().entries.push_back(Entry{line.name, line.value, number});
    }
  }
  return sections;
}

size_t IniDocument::FindHeader(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::kHeader && EqualsIgnoreCase(lines_[i].name, section)) return i;
  }
  // lines_.size() means "not found" to every caller.
  return lines_.size();
}

size_t IniDocument::SectionEnd(size_t header) const {
  // The end falls just after the last entry, not the last line, so comments and blanks trailing a
  // section stay after entries that Set inserts; a section with no entries ends at header + 1.
  size_t end = header + 1;
  for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != Line::kHeader; ++i) {
    if (lines_[i].kind == Line::kEntry) end = i + 1;
  }
  return end;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  size_t header = FindHeader(section);
  if (header == lines_.size()) return std::nullopt;
  // Only the first section of that name is searched; a later one with the same name is never read.
  for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != Line::kHeader; ++i) {
    if (lines_[i].kind == Line::kEntry && EqualsIgnoreCase(lines_[i].name, key)) {
      return lines_[i].value;
    }
  }
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  Line entry{Line::kEntry, std::string(key) + " = " + std::string(value), std::string(key),
             std::string(value)};
  size_t header = FindHeader(section);
  if (header == lines_.size()) {
    // A new section goes at the end, after one blank line unless the document is empty or already
    // ends blank.
    if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty()) lines_.push_back(Line{});
    lines_.push_back(
        Line{Line::kHeader, "[" + std::string(section) + "]", std::string(section), ""});
    lines_.push_back(std::move(entry));
    return;
  }
  size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    // An existing key is replaced in place, and its whole line is rewritten, losing the original
    // spacing.
    if (lines_[i].kind == Line::kEntry && EqualsIgnoreCase(lines_[i].name, key)) {
      lines_[i] = std::move(entry);
      return;
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(entry));
}

void IniDocument::RemoveSection(std::string_view section) {
  size_t header = FindHeader(section);
  if (header == lines_.size()) return;
  // Unlike SectionEnd, removal runs up to the next header, so comments and blanks inside and after
  // the section go with it.
  size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Line::kHeader) ++end;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace vexa::platform
