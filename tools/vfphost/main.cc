// vfphost [-t] [FILE]
//
// The stand-in for the FoxPro runtime: runs FILE (UTF-8 text, a Windows or host path) as
// the start program. -t (no splash screen in the runtime) is accepted and changes nothing.
// The words after the options form the file name, joined by blanks, because a start command
// may pass a path with blanks unquoted. Without FILE, statements come from standard input:
// with a prompt when it is a terminal, else the whole input runs as one program.
//
// Exit status: 0 at the end of the program or after QUIT; 1 for an error the program does
// not catch (reported as "Error N: message" on standard error) or a file that cannot be read.
#include <iostream>
#include <iterator>
#include <string>

#include "platform/process/current_process.h"
#include "runner.h"

namespace {

int Main(int argc, char** argv) {
  std::string file;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (file.empty() && (argument == "-t" || argument == "-T" || argument == "/t")) continue;
    if (!file.empty()) file += ' ';
    file += argument;
  }
  if (!file.empty()) return vexa::vfphost::RunFile(file, std::cout, std::cerr);
  if (vexa::platform::StandardInputIsTerminal()) {
    return vexa::vfphost::RunInteractive(std::cin, std::cout, std::cerr, "vfp> ");
  }
  std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  return vexa::vfphost::RunText(text, "", std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "vfphost: " << error.what() << "\n";
    return 1;
  }
}
