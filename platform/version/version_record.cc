#include "platform/version/version_record.h"

#include <string_view>

#include "platform/home/atomic_file.h"

namespace vexa::platform {

std::optional<VersionRecord> ReadVersionRecord(const std::string& path) {
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!bytes) return std::nullopt;
  // The marker with the null character that ends it and the first key: a bare marker
  // elsewhere in the file (this reader's own text, say) is not a record.
  static constexpr std::string_view kStart("VEXA-VERSION-RECORD\0ProductName=", 32);
  size_t at = bytes->find(kStart);
  if (at == std::string::npos) return std::nullopt;
  VersionRecord record;
  size_t pos = at + kStart.size() - std::string_view("ProductName=").size();
  while (pos < bytes->size()) {
    size_t end = bytes->find('\0', pos);
    if (end == std::string::npos || end == pos) break;
    std::string entry = bytes->substr(pos, end - pos);
    size_t eq = entry.find('=');
    if (eq != std::string::npos) record.entries[entry.substr(0, eq)] = entry.substr(eq + 1);
    pos = end + 1;
  }
  return record;
}

}  // namespace vexa::platform
