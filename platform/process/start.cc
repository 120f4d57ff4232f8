#include "platform/process/start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/fs/windows_path.h"
#include "platform/home/ini_document.h"
#include "platform/process/command_line.h"

extern char** environ;

namespace vexa::platform {
namespace {

bool EndsWithExe(std::string_view name) {
  return name.size() > 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".exe");
}

// The names a program may have on the host: as written, then with ".exe" dropped or added.
std::vector<std::string> CandidateNames(std::string_view name) {
  std::vector<std::string> names{std::string(name)};
  names.push_back(EndsWithExe(name) ? std::string(name.substr(0, name.size() - 4))
                                    : std::string(name) + ".exe");
  return names;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> FindInFolder(const std::string& folder, std::string_view name,
                                        bool need_execute) {
  for (const auto& candidate : CandidateNames(name)) {
    std::optional<std::string> found = FindNameInFolder(folder, candidate);
    if (!found) continue;
    std::string path = folder + "/" + *found;
    if (IsRegularFile(path) && (!need_execute || ::access(path.c_str(), X_OK) == 0)) return path;
  }
  return std::nullopt;
}

bool HasFolderPart(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

unsigned CodeForErrno(int error) {
  switch (error) {
    case ENOENT:
      return kStartFileNotFound;
    case ENOTDIR:
      return kStartPathNotFound;
    case EACCES:
    case EPERM:
      return kStartAccessDenied;
    case ENOEXEC:
    case ELIBBAD:
    case ETXTBSY:
      return kStartBadFormat;
    default:
      return kStartOutOfResources;
  }
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

size_t ReadAll(int fd, void* data, size_t size) {
  char* bytes = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Runs in the grandchild: becomes the program, or reports why it could not.
[[noreturn]] void ExecProgram(const std::string& program, char* const* argv,
                              const std::string& directory, int status_fd) {
  ::setsid();  // the started program outlives the caller and its terminal's signals
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGCHLD, SIG_DFL);
  int error = 0;
  if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
    error = ENOTDIR;
  } else {
    ::execve(program.c_str(), argv, environ);
    error = errno;
  }
  WriteAll(status_fd, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

std::string BinDir() {
  if (const char* dir = std::getenv("VEXA_BIN_DIR"); dir && *dir) return dir;
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

ProgramLookup FindProgram(std::string_view name) {
  if (name.empty()) return {std::nullopt, kStartFileNotFound};
  if (HasFolderPart(name)) {
    std::optional<std::string> host = ToHostPath(name);
    if (!host) return {std::nullopt, kStartPathNotFound};
    std::filesystem::path path(*host);
    std::string folder = path.parent_path().string();
    if (!IsFolder(folder)) return {std::nullopt, kStartPathNotFound};
    std::optional<std::string> found = FindInFolder(folder, path.filename().string(), false);
    return {found, found ? 0u : kStartFileNotFound};
  }
  std::vector<std::string> folders{BinDir()};
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      size_t colon = rest.find(':');
      std::string folder(rest.substr(0, colon));
      if (!folder.empty()) folders.push_back(folder);
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  for (const auto& folder : folders) {
    if (auto found = FindInFolder(folder, name, true)) return {found, 0};
  }
  return {std::nullopt, kStartFileNotFound};
}

StartResult StartProgram(const std::string& program, const std::string& name,
                         const std::vector<std::string>& arguments, const std::string& directory) {
  // Everything the children need is made before fork: after it only plain system calls.
  std::vector<std::string> strings{name};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int pid_pipe[2];
  int status_pipe[2];
  if (::pipe2(pid_pipe, O_CLOEXEC) != 0) return {kStartOutOfResources, 0};
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) {
    ::close(pid_pipe[0]);
    ::close(pid_pipe[1]);
    return {kStartOutOfResources, 0};
  }

  // The middle child starts the program and ends at once, so the program is adopted by the
  // system and never lingers as a finished child of the caller.
  pid_t middle = ::fork();
  if (middle == 0) {
    ::close(pid_pipe[0]);
    ::close(status_pipe[0]);
    pid_t program_pid = ::fork();
    if (program_pid == 0) {
      ::close(pid_pipe[1]);
      ExecProgram(program, argv.data(), directory, status_pipe[1]);
    }
    int report[2] = {static_cast<int>(program_pid), program_pid < 0 ? errno : 0};
    WriteAll(pid_pipe[1], report, sizeof report);
    ::_exit(0);
  }
  ::close(pid_pipe[1]);
  ::close(status_pipe[1]);

  StartResult result{kStartOutOfResources, 0};
  int report[2] = {0, 0};
  if (middle > 0 && ReadAll(pid_pipe[0], report, sizeof report) == sizeof report && report[0] > 0) {
    int exec_error = 0;
    if (ReadAll(status_pipe[0], &exec_error, sizeof exec_error) == sizeof exec_error) {
      result.code = CodeForErrno(exec_error);
    } else {
      result = {kStartedByCommandLine, report[0]};
    }
  }
  if (middle > 0) {
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(pid_pipe[0]);
  ::close(status_pipe[0]);
  return result;
}

StartResult WinExec(std::string_view command_line, int /*show*/) {
  std::vector<std::string> words = SplitCommandLine(command_line);
  if (words.empty()) return {kStartFileNotFound, 0};
  ProgramLookup lookup = FindProgram(words[0]);
  if (!lookup.host_path) return {lookup.code, 0};
  return StartProgram(*lookup.host_path, words[0], {words.begin() + 1, words.end()}, "");
}

StartResult ShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                         std::string_view directory, int /*show*/) {
  if (!verb.empty() && !EqualsIgnoreCase(verb, "open")) return {kStartNoAssociation, 0};
  ProgramLookup lookup = FindProgram(file);
  if (!lookup.host_path) return {lookup.code, 0};
  std::string folder;
  if (!directory.empty()) {
    std::optional<std::string> host = ToHostPath(directory);
    if (!host || !IsFolder(*host)) return {kStartPathNotFound, 0};
    folder = *host;
  }
  StartResult result =
      StartProgram(*lookup.host_path, std::string(file), SplitArguments(parameters), folder);
  if (result.started()) result.code = kStartedByShell;
  return result;
}

}  // namespace vexa::platform
