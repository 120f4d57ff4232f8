#include "foxtable/database.h"

#include <sys/stat.h>

#include "folder.h"
#include "platform/home/settings.h"
#include "sql_parser.h"
#include "statements.h"
#include "table.h"

namespace vexa::foxtable {

Database::Database(std::string folder, int ansi_code_page)
    : folder_(std::move(folder)), ansi_code_page_(ansi_code_page) {
  struct stat st;
  if (folder_.empty() || stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw Error(ErrorCode::kFolderNotFound,
                "Invalid path or file name: the folder " + folder_ + " does not exist");
  }
}

Database Database::Open(std::string folder) {
  return Database(std::move(folder), platform::LoadSettings().ansi_code_page);
}

Result Database::Execute(std::string_view sql, const std::vector<Value>& parameters) const {
  Statement st = ParseStatement(sql);
  if (size_t(st.parameter_count) != parameters.size()) {
    throw Error(ErrorCode::kParameterCount,
                "The statement has " + std::to_string(st.parameter_count) + " parameters but " +
                    std::to_string(parameters.size()) + " values were given");
  }
  if (st.kind == Statement::Kind::kCreateTable) {
    return RunCreateTable(folder_, ansi_code_page_, st);
  }
  std::optional<std::string> path;
  if (IsPlainTableName(st.table)) path = FindFileNoCase(folder_, st.table + ".dbf");
  if (!path) {
    throw Error(ErrorCode::kTableNotFound, "File " + st.table + ".dbf does not exist");
  }
  Table table(*path, st.table, ansi_code_page_);
  switch (st.kind) {
    case Statement::Kind::kInsert:
      return RunInsert(table, st, parameters);
    case Statement::Kind::kSelect:
      return RunSelect(table, st, parameters);
    case Statement::Kind::kUpdate:
      return RunUpdate(table, st, parameters);
    default:
      return RunDelete(table, st, parameters);
  }
}

}  // namespace vexa::foxtable
