/*
 * Resolves a file name in a folder regardless of case and checks that a table name is a bare
 * identifier.
 */
#include "folder.h"

#include <cctype>

#include "platform/fs/find_name.h"

namespace vexa::foxtable {

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
  std::optional<std::string> found = platform::FindNameInFolder(folder, name);
  if (!found) return std::nullopt;
  return folder + "/" + *found;
}

bool IsPlainTableName(std::string_view name) {
  // Empty names and names that start with a digit are refused; the cast keeps bytes above 127 in
  // the range the ctype functions accept.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace vexa::foxtable
