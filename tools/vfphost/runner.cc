/*
 * Turns a script file, a text or an input stream into runs of an Interpreter, and prints any
 * uncaught ScriptError through Report. RunFile resolves and reads the path; then it and RunText
 * share RunParsed, which parses the text and hands the Program to Run. RunInteractive instead
 * feeds accumulated lines to ExecScript. Each entry point destroys its Interpreter in an inner
 * block before automation::FreeUnusedLibraries runs, so objects the interpreter held are released
 * first.
 */
#include "runner.h"

#include <filesystem>

#include "interpreter.h"
#include "automation/activation.h"
#include "platform/fs/windows_path.h"
#include "platform/home/atomic_file.h"

namespace vexa::vfphost {
namespace {

void Report(const ScriptError& error, std::ostream& err) {
  err << "Error " << error.number() << ": " << error.message() << "\n";
  // The place line appears only when the error carries one, and " of PROCEDURE" only for a
  // non-empty procedure name.
  if (error.HasPlace()) {
    err << "Line " << error.line();
    if (!error.procedure().empty()) err << " of " << error.procedure();
    err << ": " << error.line_text() << "\n";
  }
  err.flush();
}

// Runs `program` to its end; the exit status.
int Run(Interpreter& interpreter, std::unique_ptr<Program> program, std::ostream& err) {
  int status = 0;
  try {
    interpreter.RunMain(std::move(program));
  } catch (const QuitRequest&) {
  } catch (const ScriptError& error) {
    // Pending program output is flushed before the error text so it comes out first. FinishOutput
    // is called again below on every path.
    interpreter.FinishOutput();
    Report(error, err);
    status = 1;
  }
  interpreter.FinishOutput();
  return status;
}

int RunParsed(std::string_view text, const std::string& name, const std::string& folder,
              std::ostream& out, std::ostream& err) {
  int status = 0;
  {
    Interpreter interpreter(out);
    interpreter.set_program_folder(folder);
    try {
      status = Run(interpreter, ParseProgram(text, name), err);
    } catch (const ScriptError& error) {
      Report(error, err);
      status = 1;
    }
  }
  automation::FreeUnusedLibraries();
  return status;
}

}  // namespace

int RunFile(const std::string& path, std::ostream& out, std::ostream& err) {
  std::optional<std::string> host = platform::ToHostPath(path);
  std::optional<std::string> text;
  std::error_code ignored;
  // The error_code overload keeps is_regular_file from throwing. An unconvertible path, a
  // non-regular file or a failed read all give the same message.
  if (host && std::filesystem::is_regular_file(*host, ignored))
    text = platform::ReadWholeFile(*host);
  if (!text) {
    err << "Error 1: File '" << path << "' does not exist.\n";
    return 1;
  }
  // For example, host path "/a/b/x.prg" gives folder "/a/b" and name "x.prg".
  std::string folder = std::filesystem::path(*host).parent_path().string();
  std::string name = std::filesystem::path(*host).filename().string();
  return RunParsed(*text, name, folder, out, err);
}

int RunText(std::string_view text, const std::string& name, std::ostream& out, std::ostream& err) {
  // With no file behind the text, the program folder is empty.
  return RunParsed(text, name, "", out, err);
}

int RunInteractive(std::istream& in, std::ostream& out, std::ostream& err,
                   const std::string& prompt) {
  {
    Interpreter interpreter(out);
    std::string pending;
    std::string line;
    for (;;) {
      // The continuation prompt is dots of the prompt's length, e.g. "> " becomes "..".
      out << (pending.empty() ? prompt : std::string(prompt.size(), '.'));
      out.flush();
      // End of input ends the loop; the function returns 0 whatever errors were reported.
      if (!std::getline(in, line)) break;
      pending += line + "\n";
      try {
        interpreter.ExecScript(pending);
        pending.clear();
      } catch (const ScriptError& error) {
        // An incomplete statement keeps pending and reads another line without reporting, so a
        // block accumulates until it parses.
        if (error.incomplete()) continue;
        pending.clear();
        interpreter.FinishOutput();
        Report(error, err);
      } catch (const QuitRequest&) {
        break;
      }
      interpreter.FinishOutput();
    }
    interpreter.FinishOutput();
  }
  automation::FreeUnusedLibraries();
  return 0;
}

}  // namespace vexa::vfphost
