// The operating system's part of the test helpers: environment variables and running programs.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/temp_folder.h"
#include "process_variables.h"

namespace vexa::testing {

// Passing 1 to setenv overwrites an existing value.
void internal::SetVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& folder,
                      const std::string& input) {
  // Input, output and error go through files in a folder removed on return, so the child's output
  // is read after it has ended.
  TempFolder io;
  std::string in_path = io.WriteFile("in", input);
  std::string out_path = io.path() + "/out";
  std::string err_path = io.path() + "/err";
  std::vector<char*> args;
  // execv wants a null-terminated array of non-const char*; the strings in argv outlive the call.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open(in_path.c_str(), O_RDONLY);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Exit code 126 reports a start folder that could not be entered, and 127 a program that could
    // not be run.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  // A failed fork, a failed wait or a death by signal leaves exit_code at -1; the output files are
  // still read, giving "" if they were never made.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
  }
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  return run;
}

}  // namespace vexa::testing
