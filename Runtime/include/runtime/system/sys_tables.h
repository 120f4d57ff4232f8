// The shared tables of the program folder's sub-folder Sys (SysVar, dmuser), reached through
// ADO and the FoxPro data provider, as the members of system use them.
//
// Nothing is kept between calls: each member opens its own connection, uses it and gives it
// up before it returns. No failure is trapped here: a failure of ADO or of the provider (a
// missing folder or table, a missing entry) reaches the caller with its own code and text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"

namespace vexa::runtime {

// A new ADODB.Connection, open on the folder `program_folder` + "Sys": its connection string
// is the one that GetStrConn of `system` gives for that folder (called through the object's
// interface), its cursor location client-side (3). With an empty program folder the data
// source is the bare name Sys, taken from the current directory.
automation::Variant OpenSysConnection(const automation::Variant& system,
                                      const std::u16string& program_folder);

// The Value of the SysVar row whose upper-cased name equals `key`, as the provider gives it
// (blanks kept; Null for a null value), from the statement
//   select Value from SysVar where UPPER(name) = '<key>'
// run on `connection`. When several rows match, the first one returned counts. A missing
// entry fails with ADO's error 3021. `records`, when given, receives the record set so that
// the caller can close it.
// REQUIRES: `key` is one of the library's entry names (upper case, no quote).
automation::Variant ReadSysVar(const automation::Variant& connection, std::u16string_view key,
                               automation::Variant* records = nullptr);

// Runs `sql` on `connection` through an ADODB.Command, each ? bound to the value at its
// position in `values` (never pasted into the text), with the options value -1. Returns the
// record set; `records_affected`, when given, receives the number of rows the statement
// changed or selected.
automation::Variant ExecuteBound(const automation::Variant& connection, std::u16string_view sql,
                                 std::vector<automation::Variant> values,
                                 automation::Variant* records_affected = nullptr);

}  // namespace vexa::runtime
