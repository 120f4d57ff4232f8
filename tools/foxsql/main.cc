// foxsql: statements of the free-table engine from the command line.
#include <cstdio>

#include "foxsql.h"

int main(int argc, char** argv) {
  vexa::tools::FoxSqlResult result = vexa::tools::RunFoxSql({argv + 1, argv + argc});
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  return result.exit_code;
}
