// The statements, each run on its table (CREATE TABLE on the folder).
#pragma once

#include <string>
#include <vector>

#include "foxtable/database.h"
#include "sql_ast.h"
#include "table.h"

namespace vexa::foxtable {

Result RunCreateTable(const std::string& folder, int ansi_code_page, const Statement& st);
Result RunInsert(Table& table, Statement& st, const std::vector<Value>& parameters);
Result RunSelect(Table& table, Statement& st, const std::vector<Value>& parameters);
Result RunUpdate(Table& table, Statement& st, const std::vector<Value>& parameters);
Result RunDelete(Table& table, Statement& st, const std::vector<Value>& parameters);

}  // namespace vexa::foxtable
