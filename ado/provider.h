// The FoxPro data provider "VFPOLEDB.1" over the free-table engine: it opens a folder of
// FoxPro free tables as its data source and runs statements on it.
//
// Every failure is thrown as automation::AutomationError: error 3706 for a provider of
// another name, and otherwise the provider's own failure (ado_errors.h) with the engine's
// text, which names the folder, table, field or token concerned.
#pragma once

#include <string_view>
#include <vector>

#include "ado/connection_string.h"
#include "foxtable/database.h"

namespace vexa::ado {

// Opens the data source of `properties`. The provider must be "VFPOLEDB.1" or "VFPOLEDB"
// (any case). "Data Source" is a Windows path, or a host path when it starts with "/", taken
// from the current directory when relative; it must name an existing folder. The password is
// accepted and ignored (free tables have none); the collating sequence must be MACHINE
// (ordering by character code, the only one the engine has) or left out.
foxtable::Database OpenDataSource(const ConnectionProperties& properties);

// Runs one statement, each ? bound to the value at its position in `parameters`.
foxtable::Result RunStatement(const foxtable::Database& database, std::u16string_view sql,
                              const std::vector<foxtable::Value>& parameters);

}  // namespace vexa::ado
