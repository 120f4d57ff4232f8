// The assistant's options for administrators without a desktop: the stop and allow actions
// without the window and without the question.
//
//   VexaAssistant --stop-all    sets SHUTDOWN to '1': the application stops on all workstations
//   VexaAssistant --allow-all   sets SHUTDOWN to '0': workstations may run it again
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexa::assistant {

// Runs the options `arguments` (the command line without the program name) on the program
// folder `program_folder`. Reports what was done on `out` and returns 0; an error goes to
// `err` with exit code 1; an unknown option or more than one gives the usage and 2.
// REQUIRES: !arguments.empty() (without options the program is the window).
int RunAdministratorOptions(const std::vector<std::string>& arguments,
                            const std::string& program_folder, std::ostream& out,
                            std::ostream& err);

}  // namespace vexa::assistant
