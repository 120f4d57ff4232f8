// An initialisation-style text document: "[section]" headers, "key = value" entries and
// comment lines (";" or "#"). Section names and keys match case-insensitively. Edits keep
// every other line (comments, order, unknown entries) as it was, so a program that changes
// one entry never loses what another program or a person wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ascii.h"

namespace vexa::platform {

class IniDocument {
 public:
  struct Entry {
    std::string key;
    std::string value;
    int line = 0;  // 1-based line number, for messages
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    int line = 0;
  };

  // Throws std::runtime_error naming the line for a line that is neither a header, an
  // entry, a comment nor blank, and for an entry before the first header.
  static IniDocument Parse(std::string_view text);

  std::string Format() const;

  // The sections in document order, with their entries in order.
  std::vector<Section> Sections() const;
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets the entry, adding the key at the end of its section and the section at the end of
  // the document when missing.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveSection(std::string_view section);

 private:
  struct Line {
    enum Kind { kOther, kHeader, kEntry } kind = kOther;
    std::string text;   // the line as written (rebuilt when an entry is set)
    std::string name;   // header: section name; entry: key
    std::string value;  // entry: value
  };
  // Index of the section's header line, or lines_.size() when absent.
  size_t FindHeader(std::string_view section) const;
  // Index one past the section's last header or entry line.
  size_t SectionEnd(size_t header) const;

  std::vector<Line> lines_;
};

}  // namespace vexa::platform
