// Starting a program without waiting for it: fork twice, so that the program is no child of
// the caller, and exec, reporting an exec failure back through a pipe.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process/start.h"

extern char** environ;

namespace vexa::platform {
namespace {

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

// Both ends of a pipe, each closed once: by Close or when the object goes away.
struct Pipe {
  int ends[2] = {-1, -1};
  int read_end() const { return ends[0]; }
  int write_end() const { return ends[1]; }
  void Close(int end) {
    if (ends[end] >= 0) ::close(ends[end]);
    ends[end] = -1;
  }
  ~Pipe() {
    Close(0);
    Close(1);
  }
};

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

StartResult StartProgram(const std::string& program, const std::string& name,
                         const std::vector<std::string>& arguments, const std::string& directory) {
  // Everything the children need is made before fork: after it only plain system calls.
  std::vector<std::string> strings{name};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  Pipe pid_pipe, status_pipe;
  if (::pipe2(pid_pipe.ends, O_CLOEXEC) != 0 || ::pipe2(status_pipe.ends, O_CLOEXEC) != 0) {
    return {kStartOutOfResources, 0};
  }

  // The middle child starts the program and ends at once, so the program is adopted by the
  // system and never lingers as a finished child of the caller.
  pid_t middle = ::fork();
  if (middle == 0) {
    pid_pipe.Close(0);
    status_pipe.Close(0);
    pid_t program_pid = ::fork();
    if (program_pid == 0) {
      pid_pipe.Close(1);
      ExecProgram(program, argv.data(), directory, status_pipe.write_end());
    }
    int report[2] = {static_cast<int>(program_pid), program_pid < 0 ? errno : 0};
    WriteAll(pid_pipe.write_end(), report, sizeof report);
    ::_exit(0);
  }
  pid_pipe.Close(1);
  status_pipe.Close(1);

  StartResult result{kStartOutOfResources, 0};
  int report[2] = {0, 0};
  if (middle > 0 && ReadAll(pid_pipe.read_end(), report, sizeof report) == sizeof report &&
      report[0] > 0) {
    int exec_error = 0;
    if (ReadAll(status_pipe.read_end(), &exec_error, sizeof exec_error) == sizeof exec_error) {
      result.code = CodeForErrno(exec_error);
    } else {
      result = {kStartedByCommandLine, report[0]};
    }
  }
  if (middle > 0) {
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return result;
}

}  // namespace vexa::platform
