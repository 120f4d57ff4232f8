// The data-access objects: ADO's Connection, Command, Recordset, Fields and Field over the
// FoxPro data provider "VFPOLEDB.1", which opens a folder of FoxPro free tables.
//
// They form the type library "ADODB", served by the server library `vexa_ado.so` in the
// folder of the built programs; registering it (`regsvr32 vexa_ado.so`) makes
// "ADODB.Connection", "ADODB.Command" and "ADODB.Recordset" creatable by identifier, as ADO
// is on every Windows workstation. Fields and Field objects come only from a record set.
//
// Statements with bound values: an ADODB.Command with its ActiveConnection and CommandText
// set runs its text with each ? bound to the matching element of the array given as the
// Parameters argument of Execute, as ADO passes parameter values to a provider. The values
// never become part of the statement text.
#pragma once

#include <cstdint>

#include "automation/type_library.h"

namespace vexa::ado {

// The file name of the server library.
inline constexpr char kAdoServerFileName[] = "vexa_ado.so";

// Cursor locations (CursorLocation of Connection and Recordset).
inline constexpr int32_t kUseServer = 2;  // the default: RecordCount is -1
inline constexpr int32_t kUseClient = 3;  // RecordCount is the number of rows

// Object states (State).
inline constexpr int32_t kStateClosed = 0;
inline constexpr int32_t kStateOpen = 1;

// Options of Execute and Open.
inline constexpr int32_t kOptionUnspecified = -1;
inline constexpr int32_t kExecuteNoRecords = 0x80;  // return no record set

// The type library with its five classes.
const automation::TypeLibrary& AdoLibrary();

}  // namespace vexa::ado
