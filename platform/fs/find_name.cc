/*
 * Finds a name in a host folder. The exact spelling is tried first with one status call; otherwise
 * the folder is scanned for an entry equal under ASCII case folding. Only A to Z are folded; all
 * other bytes must match exactly.
 */
#include "platform/fs/find_name.h"

#include <filesystem>

#include "platform/fs/file_stamp.h"

namespace vexa::platform {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> FindNameInFolder(const std::string& folder, std::string_view name) {
  // The usual case costs one status call; the folder is read only when it fails.
  if (StampOf(folder + "/" + std::string(name)).exists) return std::string(name);
  namespace fs = std::filesystem;
  std::error_code error;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    // Among several matches, the smallest in byte order wins: "DATA.DBF" beats "data.dbf".
    if (SameNameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

}  // namespace vexa::platform
