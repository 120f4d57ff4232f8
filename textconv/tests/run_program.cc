/*
 * Starts a built program in a forked child that changes directory, applies the file-size limit,
 * points the three standard streams at files and execs it without a shell. The parent waits and
 * turns the wait status into an exit code.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/temp_folder.h"

namespace vexa::textconv::testing {
namespace {

void Redirect(const std::string& path, int fd, int flags) {
  // An empty path means /dev/null; new files get mode 0644 before the umask.
  int opened = ::open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
  if (opened < 0 || ::dup2(opened, fd) < 0) _exit(122);
  ::close(opened);
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const RunOptions& options) {
  std::string path = vexa::testing::BinDir() + "/" + program;
  // execv takes non-const char pointers, so the arguments are copied into owned strings.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv{path.data()};
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Codes 120, 121 and 122 tell a failed chdir, exec or redirection apart.
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(120);
    if (options.file_size_limit != 0) {
      rlimit limit{options.file_size_limit, options.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    Redirect(options.stdin_path, STDIN_FILENO, O_RDONLY);
    Redirect(options.stdout_path, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    Redirect(options.stderr_path, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    execv(path.c_str(), argv.data());
    _exit(121);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vexa::textconv::testing
