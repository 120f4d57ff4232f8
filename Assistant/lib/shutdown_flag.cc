/*
 * Builds the SHUTDOWN update statement and runs it through an ADO connection created by
 * automation, with the connection string of the program folder's Sys directory. One call opens the
 * connection, runs one Execute and closes it. The count of rows affected comes back through a
 * by-reference argument.
 */
#include "assistant/shutdown_flag.h"

#include "assistant/lib.h"
#include "automation/activation.h"
#include "automation/call.h"
#include "automation/conversion.h"
#include "platform/codepage/utf.h"

namespace vexa::assistant {
namespace {

using automation::Call;
using automation::Put;
using automation::Variant;

// ADO's adUseClient value for CursorLocation.
constexpr int32_t kUseClient = 3;
// ADO's adOptionUnspecified.
constexpr int32_t kOptionUnspecified = -1;

Variant Text(std::string_view utf8) {
  return Variant(platform::Utf8ToUtf16(utf8));
}

}  // namespace

std::string ShutdownStatement(bool stop) {
  // UPPER(name) makes the name match case-insensitive, and every matching row gets the same value.
  return std::string("Update Sysvar SET Sysvar.Value = '") + (stop ? "1" : "0") +
         "' where UPPER(name) = 'SHUTDOWN'";
}

int SetShutdownFlag(std::string_view program_folder, bool stop) {
  Variant connection(automation::CreateObject(u"ADODB.Connection"));
  Put(connection, u"ConnectionString", Text(BuildConnString(std::string(program_folder) + "Sys")));
  Put(connection, u"CursorLocation", kUseClient);
  // The empty connection string, user and password arguments make Open use the ConnectionString
  // set above.
  Call(connection, u"Open", {u"", u"", u"", kOptionUnspecified});
  Variant affected;
  // Execute's second parameter is RecordsAffected, which is filled through the by-reference
  // Variant.
  std::vector<Variant> args{Text(ShutdownStatement(stop)), Variant::ByRef(affected),
                            kOptionUnspecified};
  // The record set the statement returns is released at once.
  automation::Invoke(connection, u"Execute", automation::kMethod, args);
  Call(connection, u"Close");
  return automation::ToI4(affected);
}

}  // namespace vexa::assistant
