/*
 * Works out where the assistant lives as Windows sees it. The program's host folder is
 * canonicalized and matched against the share table. The longest matching share root turns it into
 * a UNC path; otherwise ToWindowsPath gives a drive path. ProgramFolderOf cuts that string after
 * its last backslash to give the parent folder.
 */
#include "assistant/start_up.h"

#include <filesystem>
#include <system_error>

#include "platform/fs/windows_path.h"

namespace vexa::assistant {
namespace {

std::string Canonical(const std::string& host_path) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(host_path, error);
  // If canonicalization fails, the path is used as given. Trailing slashes are removed, except for
  // a lone "/", so that share roots and folders compare alike.
  std::string text = error ? host_path : path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The network path of `folder` through the share whose host folder holds it (the longest
// match), or "" when no share holds it.
std::string NetworkPathOf(const std::string& folder, const platform::Settings& settings) {
  std::string best;
  size_t best_length = 0;
  for (const platform::ShareEntry& share : settings.shares) {
    std::string root = Canonical(share.host_folder);
    bool inside =
        folder == root || (folder.starts_with(root) && folder[root.size()] == '/') || root == "/";
    // Only a strictly shorter root is skipped, so among equal lengths the later share wins.
    if (!inside || root.size() < best_length) continue;
    // Root /srv/vexa with folder /srv/vexa/Assistant and UNC \\acctsrv\vexa gives
    // \\acctsrv\vexa\Assistant. For the root "/" the whole folder is kept.
    std::string rest = folder.substr(root == "/" ? 0 : root.size());
    for (char& c : rest) c = c == '/' ? '\\' : c;
    // rest is "\" only when both the folder and the root are "/". Dropping it avoids a trailing
    // backslash.
    best = share.unc + (rest == "\\" ? "" : rest);
    best_length = root.size();
  }
  return best;
}

}  // namespace

std::string AssistantFolderOf(const std::string& host_program, const platform::Settings& settings) {
  std::string folder = Canonical(std::filesystem::path(host_program).parent_path().string());
  std::string network = NetworkPathOf(folder, settings);
  return network.empty() ? platform::ToWindowsPath(folder, settings) : network;
}

std::string ProgramFolderOf(std::string_view assistant_folder) {
  size_t last = assistant_folder.rfind('\\');
  if (last == std::string_view::npos) return "";
  // The backslash is kept: "\\acctsrv\vexa\Assistant" gives "\\acctsrv\vexa\", which the actions
  // append to without a separator.
  return std::string(assistant_folder.substr(0, last + 1));
}

}  // namespace vexa::assistant
