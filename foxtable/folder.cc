#include "folder.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cctype>

namespace vexa::foxtable {

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
  std::string exact = folder + "/" + std::string(name);
  if (access(exact.c_str(), F_OK) == 0) return exact;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(dir)) {
    std::string_view entry_name(entry->d_name);
    if (entry_name.size() == name.size() &&
        strncasecmp(entry_name.data(), name.data(), name.size()) == 0) {
      found = folder + "/" + std::string(entry_name);
      break;
    }
  }
  closedir(dir);
  return found;
}

bool IsPlainTableName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace vexa::foxtable
