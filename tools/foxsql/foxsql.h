// foxsql: runs statements of the free-table engine on a folder of FoxPro free tables, for
// the people and scripts that lay out or look into a program folder's shared tables.
//
//   foxsql FOLDER STATEMENT [STATEMENT ...]
//
// FOLDER is a Windows path (through the drive and share tables) or a host path starting with
// "/". The statements run one after the other; the first that fails stops the run. A SELECT
// prints a line of column names and one line per row, each column padded to its widest
// value and separated by two blanks (text without its trailing blanks, null as .NULL.); any
// other statement prints "N rows affected". Exit codes: 0 when every statement ran, 1 when
// one failed ("foxsql: " and the engine's message on the error stream), 2 for a wrong command
// line.
#pragma once

#include <string>
#include <vector>

namespace vexa::tools {

struct FoxSqlResult {
  int exit_code = 0;
  std::string out;
  std::string err;
};

FoxSqlResult RunFoxSql(const std::vector<std::string>& arguments);

}  // namespace vexa::tools
