// Runs a built program the way a user or the application starts it, without a shell.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

namespace vexa::textconv::testing {

struct RunOptions {
  std::string folder;          // the current directory; empty: the test's own
  rlim_t file_size_limit = 0;  // bytes a file may grow to; 0: no limit
  std::string stdin_path;      // empty: /dev/null
  std::string stdout_path;     // empty: /dev/null
  std::string stderr_path;     // empty: /dev/null
};

// Runs `program` from the folder of built programs with `arguments`; gives its exit status,
// -1 when it did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const RunOptions& options);

}  // namespace vexa::textconv::testing
