/*
 * Runs the administrator's command-line form of the stop and allow actions. It accepts exactly one
 * of the two options and sets the SHUTDOWN entry through SetShutdownFlag on the program folder's
 * Sys table. Each outcome becomes an exit code and a message: usage errors give 2, a thrown data
 * error or a table without a SHUTDOWN row gives 1, and success gives 0.
 */
#include "assistant/admin_options.h"

#include <exception>

#include "assistant/shutdown_flag.h"

namespace vexa::assistant {

int RunAdministratorOptions(const std::vector<std::string>& arguments,
                            const std::string& program_folder, std::ostream& out,
                            std::ostream& err) {
  // Exactly one argument is accepted. With two arguments, even two valid options, neither flag is
  // true and the usage is printed.
  bool stop = arguments.size() == 1 && arguments[0] == "--stop-all";
  bool allow = arguments.size() == 1 && arguments[0] == "--allow-all";
  if (!stop && !allow) {
    err << "usage: VexaAssistant [--stop-all | --allow-all]\n"
           "  without an option: the assistant's window\n"
           "  --stop-all    stop the application on all workstations (SHUTDOWN = '1')\n"
           "  --allow-all   allow the workstations to run it again (SHUTDOWN = '0')\n";
    return 2;
  }
  // This path is used only in messages. SetShutdownFlag builds its own path from program_folder,
  // which must end with a backslash: "M:\" gives "M:\Sys\SysVar".
  std::string table = program_folder + "Sys\\SysVar";
  int changed = 0;
  try {
    changed = SetShutdownFlag(program_folder, stop);
  } catch (const std::exception& error) {
    err << "VexaAssistant: cannot set SHUTDOWN in " << table << ": " << error.what() << "\n";
    return 1;
  }
  // Zero changed rows means no row named SHUTDOWN matched the statement, so this is reported as a
  // failure, not as success.
  if (changed == 0) {
    err << "VexaAssistant: " << table << " has no SHUTDOWN entry; nothing was changed.\n";
    return 1;
  }
  out << "SHUTDOWN set to '" << (stop ? "1" : "0") << "' in " << table
      << (stop ? ": the application stops on all workstations.\n"
               : ": the workstations may run the application.\n");
  return 0;
}

}  // namespace vexa::assistant
