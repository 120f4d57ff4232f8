/*
 * Gives ADO helpers for the shared Sys tables. OpenSysConnection opens a client-side connection
 * with the string that the system object's GetStrConn returns. ReadSysVar reads one SysVar value
 * by name. ExecuteBound runs a statement whose ? marks are bound to values. Callers close the
 * connection and any recordset they get back.
 */
#include "runtime/system/sys_tables.h"

#include "automation/activation.h"
#include "automation/call.h"
#include "automation/error.h"

namespace vexa::runtime {

using automation::Call;
using automation::Get;
using automation::Put;
using automation::Variant;

namespace {

// ADO's adUseClient cursor location and adOptionUnspecified option.
constexpr int32_t kUseClient = 3;
constexpr int32_t kOptionUnspecified = -1;

}  // namespace

Variant OpenSysConnection(const Variant& system, const std::u16string& program_folder) {
  Variant connection(automation::CreateObject(u"ADODB.Connection"));
  // Joined directly with Sys, so the folder must end in a backslash: "D:\App" gives D:\AppSys.
  Variant folder = program_folder + u"Sys";
  std::vector<Variant> args{Variant::ByRef(folder)};
  Put(connection, u"ConnectionString",
      automation::Invoke(system, u"GetStrConn", automation::kMethod, args));
  Put(connection, u"CursorLocation", kUseClient);
  Call(connection, u"Open", {u"", u"", u"", kOptionUnspecified});
  return connection;
}

Variant ReadSysVar(const Variant& connection, std::u16string_view key, Variant* records) {
  // The key is pasted into an SQL literal, so a quote in it is refused with an invalid-call error
  // before any query runs.
  if (key.find(u'\'') != std::u16string_view::npos) {
    automation::RaiseError(automation::kErrInvalidCall);
  }
  // Only the name column is upper-cased, so callers pass the key in upper case, as in SHUTDOWN.
  std::u16string sql = u"select Value from SysVar where UPPER(name) = '";
  sql += key;
  sql += u"'";
  Variant result = Call(connection, u"Execute", {sql, Variant::Missing(), kOptionUnspecified});
  Variant value = Get(Get(Get(result, u"Fields"), u"Item", {u"Value"}), u"Value");
  // The recordset is handed out only on request, so the caller can close it.
  if (records != nullptr) *records = result;
  return value;
}

Variant ExecuteBound(const Variant& connection, std::u16string_view sql,
                     std::vector<Variant> values, Variant* records_affected) {
  Variant command(automation::CreateObject(u"ADODB.Command"));
  Put(command, u"ActiveConnection", connection);
  Put(command, u"CommandText", std::u16string(sql));
  Variant affected;
  // The arguments of Command.Execute are RecordsAffected by reference, then the values as one
  // array bound to the ? marks in order, then unspecified options.
  std::vector<Variant> args{Variant::ByRef(affected), Variant::Array(std::move(values)),
                            kOptionUnspecified};
  Variant result = automation::Invoke(command, u"Execute", automation::kMethod, args);
  if (records_affected != nullptr) *records_affected = affected;
  return result;
}

}  // namespace vexa::runtime
