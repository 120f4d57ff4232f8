// Starting programs the way the platform's start calls do: by command line or by the
// shell's "open", never through a shell, never waited for, and without leaving a finished
// child behind (the started program is not a child of the caller).
//
// A program is looked up case-insensitively, with ".exe" optional in both directions (a
// name "RegSvr32.EXE" finds the host program "regsvr32"): a name with a folder part in that
// folder (a Windows or host path); a bare name first in the folder of the built programs
// (BinDir()), then in the folders of PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::platform {

// The start calls' result codes: above 31 the program started.
enum StartCode : unsigned {
  kStartOutOfResources = 0,
  kStartFileNotFound = 2,
  kStartPathNotFound = 3,
  kStartAccessDenied = 5,
  kStartBadFormat = 11,
  kStartNoAssociation = 31,  // the shell knows no way to do the verb
  kStartedByCommandLine = 33,
  kStartedByShell = 42,
};

struct StartResult {
  unsigned code = kStartOutOfResources;
  int pid = 0;  // the started process, when started
  bool started() const { return code > 31; }
};

// Starts a command line (program name and arguments) as the command-line start call does.
// `show` is the show-window state; programs here have no windows, so it is accepted only.
StartResult WinExec(std::string_view command_line, int show);

// The shell's operation `verb` ("open", or empty for the default) on `file` with the
// command-line arguments `parameters`, in the working folder `directory` (empty: the
// caller's current directory). Programs are the only files it can open.
StartResult ShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                         std::string_view directory, int show);

// Starts the host program `program` with `arguments` (argv[1..]) in `directory` (empty: the
// current one); argv[0] is `name`. Started, the code is kStartedByCommandLine.
StartResult StartProgram(const std::string& program, const std::string& name,
                         const std::vector<std::string>& arguments, const std::string& directory);

// Looks a program up as described above. On failure `code` says why (file or path not found).
struct ProgramLookup {
  std::optional<std::string> host_path;
  unsigned code = kStartFileNotFound;
};
ProgramLookup FindProgram(std::string_view name);

// The folder of the built programs: $VEXA_BIN_DIR, else the folder of the running program.
std::string BinDir();

}  // namespace vexa::platform
