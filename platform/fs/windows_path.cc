/*
 * Translates between Windows-style paths and host paths using the drive and share tables in
 * Settings. ToHostPath treats its input as a UNC share, a drive letter, a host absolute path, or a
 * path relative to the working folder. MatchOnHost then walks the normalised elements from the
 * resolved folder, taking each name's on-disk spelling until one is missing. ToWindowsPath chooses
 * the drive whose folder is the longest prefix of a host path. CurrentDirectory applies that
 * mapping to the working folder, and ToHostPath relies on it for relative and rooted inputs.
 */
#include "platform/fs/windows_path.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/fs/find_name.h"
#include "platform/text/ascii.h"

namespace vexa::platform {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Either separator splits, and empty elements are dropped, so "//a\\b/" gives {"a", "b"}.
std::vector<std::string> SplitElements(std::string_view path) {
  std::vector<std::string> elements;
  std::string current;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!current.empty()) elements.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) elements.push_back(std::move(current));
  return elements;
}

// Applies "." and ".." to the elements, never climbing above their root.
std::vector<std::string> Normalize(const std::vector<std::string>& elements) {
  // A ".." with nothing before it is discarded, so {"..", "..", "etc"} gives {"etc"} and a drive
  // path stays inside its folder.
  std::vector<std::string> out;
  for (const auto& element : elements) {
    if (element == ".") continue;
    if (element == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(element);
  }
  return out;
}

std::string Join(const std::string& root, const std::vector<std::string>& elements) {
  std::string path = root;
  for (const auto& element : elements) {
    // A slash is added unless the path already ends in one, so "/" joined with "a" gives "/a". An
    // empty root with no elements gives "/".
    if (path.empty() || path.back() != '/') path += '/';
    path += element;
  }
  return path.empty() ? "/" : path;
}

// Appends each element to the host root, matched case-insensitively while the folders exist.
std::string MatchOnHost(const std::string& root, const std::vector<std::string>& elements) {
  std::string path = root;
  // After the first missing element, later lookups are skipped, and the remaining names keep the
  // case given.
  bool exists = true;
  for (const auto& element : Normalize(elements)) {
    std::string name = element;
    if (exists) {
      std::optional<std::string> found = FindNameInFolder(path, element);
      if (found) {
        name = *found;
      } else {
        exists = false;
      }
    }
    path = Join(path, {name});
  }
  return path;
}

std::string HostCurrentDirectory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  // When the working folder cannot be read, "/" is used so callers still get a path.
  return error ? "/" : current.string();
}

std::string DriveFolder(const DriveEntry& drive, const Settings& settings) {
  // A drive's own folder wins over its share. With neither, or an unknown share, the result is "",
  // which callers treat as unusable.
  if (!drive.host_folder.empty()) return drive.host_folder;
  const ShareEntry* share = settings.FindShare(drive.share);
  return share ? share->host_folder : std::string();
}

// The folder with its symbolic links resolved, as the current-directory call reports it.
std::string CanonicalFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(folder, error);
  // When resolution fails, for example for a missing folder, the folder is returned as given.
  return error ? folder : canonical.string();
}

// "\\server\share\rest": the share's host folder and the rest of the elements.
std::optional<std::string> ResolveUnc(std::string_view path, const Settings& settings) {
  std::vector<std::string> elements = SplitElements(path);
  // A lone server name gives nullopt. The key is rebuilt with backslashes, so "//srv/data" finds
  // the same share entry as "\\srv\data".
  if (elements.size() < 2) return std::nullopt;
  const ShareEntry* share = settings.FindShare("\\\\" + elements[0] + "\\" + elements[1]);
  if (share == nullptr) return std::nullopt;
  return MatchOnHost(share->host_folder, {elements.begin() + 2, elements.end()});
}

std::optional<std::string> ResolveOnDrive(char letter, std::string_view rest,
                                          const Settings& settings) {
  const DriveEntry* drive = settings.FindDrive(letter);
  if (drive == nullptr) return std::nullopt;
  std::string folder = DriveFolder(*drive, settings);
  if (folder.empty()) return std::nullopt;
  // The remainder after the letter and colon is split and matched from the drive's folder.
  return MatchOnHost(folder, SplitElements(rest));
}

bool IsPrefixFolder(std::string_view folder, std::string_view path) {
  // The root is a prefix of every path. Otherwise the match must end at a separator or at the
  // path's end, so "/a/b" is not a prefix folder of "/a/bc".
  if (folder == "/") return true;
  return path.substr(0, folder.size()) == folder &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

std::optional<std::string> ToHostPath(std::string_view path, const Settings& settings) {
  // Two leading separators of either kind mark a UNC path.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    return ResolveUnc(path.substr(2), settings);
  }
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    return ResolveOnDrive(path[0], path.substr(2), settings);
  }
  // A host absolute path is matched from "/", and MatchOnHost applies "." and "..".
  if (!path.empty() && path[0] == '/') return MatchOnHost("/", SplitElements(path));

  std::string current = CurrentDirectory(settings);
  if (!path.empty() && path[0] == '\\') {
    // Rooted on the current directory's drive.
    return ToHostPath(current.substr(0, 2) + std::string(path), settings);
  }
  // A working folder on no drive comes back from ToWindowsPath unchanged, as a host path. The
  // input is appended to it, normalised, and matched from the host root.
  if (current.empty() || current[0] == '/') {  // the current directory lies on no drive
    return MatchOnHost("/", Normalize(SplitElements(current + "/" + std::string(path))));
  }
  // Otherwise the working folder is a drive path such as "S:\\WS", and the recursion resolves
  // "S:\\WS\\vfp7.EXE" through the drive branch.
  return ToHostPath(current + "\\" + std::string(path), settings);
}

std::optional<std::string> ToHostPath(std::string_view path) {
  return ToHostPath(path, *LoadSettings());
}

std::string ToWindowsPath(std::string_view host_path, const Settings& settings) {
  const DriveEntry* best = nullptr;
  std::string best_folder;
  // Only a strictly longer folder replaces the best match, so among drives with the same folder
  // the first in the table wins.
  for (const auto& drive : settings.drives) {
    std::string folder = DriveFolder(drive, settings);
    if (folder.empty()) continue;
    // The canonical form is tried only when the folder as written is no prefix, so a folder
    // reached through a symbolic link still matches the resolved working folder.
    if (!IsPrefixFolder(folder, host_path)) folder = CanonicalFolder(folder);
    if (!IsPrefixFolder(folder, host_path)) continue;
    if (best == nullptr || folder.size() > best_folder.size()) {
      best = &drive;
      best_folder = folder;
    }
  }
  if (best == nullptr) return std::string(host_path);
  // For the root folder the whole path is the remainder; otherwise the folder's characters are cut
  // off. With folder "/t/Acct" and path "/t/Acct/WS" the remainder is "/WS", which gives "S:\\WS".
  std::string rest(host_path.substr(best_folder == "/" ? 0 : best_folder.size()));
  std::string windows = std::string(1, best->letter) + ":";
  for (const auto& element : SplitElements(rest)) windows += "\\" + element;
  // A bare "S:" gets a backslash, so a drive root reads "S:\\".
  return windows.size() == 2 ? windows + "\\" : windows;
}

std::string CurrentDirectory(const Settings& settings) {
  return ToWindowsPath(HostCurrentDirectory(), settings);
}

std::string CurrentDirectory() {
  return CurrentDirectory(*LoadSettings());
}

}  // namespace vexa::platform
