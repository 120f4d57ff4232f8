// The stop and allow statements: the SHUTDOWN entry of the shared table SysVar, which every
// running copy of the application watches.
#pragma once

#include <string>
#include <string_view>

namespace vexa::assistant {

// The statement that sets SHUTDOWN to '1' (stop) or '0' (allow).
std::string ShutdownStatement(bool stop);

// Opens an ADO connection to program_folder + "Sys" (client-side cursor), runs the
// statement and closes the connection. Returns the number of rows changed: rows whose name
// is not SHUTDOWN in any case stay as they were, so a table without such a row is left
// unchanged (0). Throws the data provider's error (automation::AutomationError) when the
// folder or the table cannot be opened.
int SetShutdownFlag(std::string_view program_folder, bool stop);

}  // namespace vexa::assistant
