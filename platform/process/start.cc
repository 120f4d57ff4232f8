/*
 * Program lookup and the two start calls built on it. FindProgram maps a Windows-style name to a
 * host file. WinExec splits a command line and starts the first word's program with the remaining
 * words as arguments. ShellExecute accepts only "open", maps the working folder and splits the
 * parameters. Both calls end in StartProgram, and lookup failure codes pass through unchanged.
 */
#include "platform/process/start.h"

#include <cstdlib>
#include <filesystem>

#include "platform/fs/find_name.h"
#include "platform/fs/windows_path.h"
#include "platform/home/ini_document.h"
#include "platform/process/command_line.h"
#include "platform/process/current_process.h"
#include "program_files.h"

namespace vexa::platform {
namespace {

bool EndsWithExe(std::string_view name) {
  // The name must be longer than four characters, so ".exe" alone does not count as ending in the
  // extension.
  return name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".exe");
}

// The names a program may have on the host: as written, then with ".exe" dropped or added.
std::vector<std::string> CandidateNames(std::string_view name) {
  std::vector<std::string> names{std::string(name)};
  // There are always exactly two candidates: "regsvr32.EXE" adds "regsvr32", and "regsvr32" adds
  // "regsvr32.exe".
  names.push_back(EndsWithExe(name) ? std::string(name.substr(0, name.size() - 4))
                                    : std::string(name) + ".exe");
  return names;
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::optional<std::string> FindInFolder(const std::string& folder, std::string_view name,
                                        bool need_execute) {
  for (const auto& candidate : CandidateNames(name)) {
    std::optional<std::string> found = FindNameInFolder(folder, candidate);
    if (!found) continue;
    // The path is built from the spelling FindNameInFolder found, not from the candidate as
    // written.
    std::string path = folder + "/" + *found;
    // Explicit paths skip the execute check. The search folders require it, so a non-executable
    // match is passed over and the next candidate or folder is tried.
    if (IsRegularFile(path) && (!need_execute || process_internal::IsExecutableFile(path))) {
      return path;
    }
  }
  return std::nullopt;
}

bool HasFolderPart(std::string_view name) {
  // A slash, backslash or colon counts as a folder part, as in "bin/tool" or "C:prog".
  return name.find_first_of("\\/:") != std::string_view::npos;
}

}  // namespace

std::string BinDir() {
  // An empty VEXA_BIN_DIR counts as unset.
  if (const char* dir = std::getenv("VEXA_BIN_DIR"); dir && *dir) return dir;
  std::string self = RunningProgramPath();
  return self.empty() ? std::string(".") : std::filesystem::path(self).parent_path().string();
}

ProgramLookup FindProgram(std::string_view name) {
  if (name.empty()) return {std::nullopt, kStartFileNotFound};
  if (HasFolderPart(name)) {
    std::optional<std::string> host = ToHostPath(name);
    // An unmappable path or a missing folder gives "path not found"; an existing folder without
    // the file gives "file not found".
    if (!host) return {std::nullopt, kStartPathNotFound};
    std::filesystem::path path(*host);
    std::string folder = path.parent_path().string();
    if (!IsFolder(folder)) return {std::nullopt, kStartPathNotFound};
    std::optional<std::string> found = FindInFolder(folder, path.filename().string(), false);
    return {found, found ? 0u : kStartFileNotFound};
  }
  // BinDir is searched first, so built programs shadow same-named programs on PATH.
  std::vector<std::string> folders{BinDir()};
  for (std::string& folder : process_internal::ProgramSearchFolders()) {
    folders.push_back(std::move(folder));
  }
  for (const auto& folder : folders) {
    if (auto found = FindInFolder(folder, name, true)) return {found, 0};
  }
  return {std::nullopt, kStartFileNotFound};
}

StartResult WinExec(std::string_view command_line, int /*show*/) {
  std::vector<std::string> words = SplitCommandLine(command_line);
  // A blank command line has no program name and is reported as "file not found".
  if (words.empty()) return {kStartFileNotFound, 0};
  ProgramLookup lookup = FindProgram(words[0]);
  if (!lookup.host_path) return {lookup.code, 0};
  // argv[0] is the name as written on the command line, not the host path.
  return StartProgram(*lookup.host_path, words[0], {words.begin() + 1, words.end()}, "");
}

StartResult ShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                         std::string_view directory, int /*show*/) {
  // The verb is compared ignoring case; any verb other than "open" gives kStartNoAssociation.
  if (!verb.empty() && !EqualsIgnoreCase(verb, "open")) return {kStartNoAssociation, 0};
  ProgramLookup lookup = FindProgram(file);
  if (!lookup.host_path) return {lookup.code, 0};
  std::string folder;
  if (!directory.empty()) {
    std::optional<std::string> host = ToHostPath(directory);
    // A working folder that cannot be mapped, or does not exist, fails before any process is
    // started.
    if (!host || !IsFolder(*host)) return {kStartPathNotFound, 0};
    folder = *host;
  }
  StartResult result =
      StartProgram(*lookup.host_path, std::string(file), SplitArguments(parameters), folder);
  // StartProgram reports kStartedByCommandLine, so success is relabelled to tell the shell call
  // apart.
  if (result.started()) result.code = kStartedByShell;
  return result;
}

}  // namespace vexa::platform
