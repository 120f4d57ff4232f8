/*
 * Runs one SQL statement against the free tables of a folder. Execute parses the text and passes
 * it to Run, which checks the parameter count and handles CREATE TABLE on its own. For the other
 * kinds, Run locates the named .dbf case-insensitively, opens it and hands it to the insert,
 * select, update or delete runner. Operating-system failures that surface as std::system_error are
 * rethrown as Error with code kIo.
 */
#include "foxtable/database.h"

#include <filesystem>
#include <system_error>

#include "folder.h"
#include "platform/home/settings.h"
#include "sql_parser.h"
#include "statements.h"
#include "table.h"

namespace vexa::foxtable {
namespace {

Result Run(const std::string& folder, int ansi_code_page, Statement& st,
           const std::vector<Value>& parameters) {
  // The count is checked before anything touches the disk; a statement with two parameters given
  // three values fails here.
  if (size_t(st.parameter_count) != parameters.size()) {
    throw Error(ErrorCode::kParameterCount,
                "The statement has " + std::to_string(st.parameter_count) + " parameters but " +
                    std::to_string(parameters.size()) + " values were given");
  }
  if (st.kind == Statement::Kind::kCreateTable) {
    return RunCreateTable(folder, ansi_code_page, st);
  }
  std::optional<std::string> path;
  // Only a plain table name is searched for; any other name leaves path empty and ends in the
  // not-found error.
  if (IsPlainTableName(st.table)) path = FindFileNoCase(folder, st.table + ".dbf");
  if (!path) {
    throw Error(ErrorCode::kTableNotFound, "File " + st.table + ".dbf does not exist");
  }
  Table table = Table::Open(*path, st.table, ansi_code_page);
  switch (st.kind) {
    case Statement::Kind::kInsert:
      return RunInsert(table, st, parameters);
    case Statement::Kind::kSelect:
      return RunSelect(table, st, parameters);
    case Statement::Kind::kUpdate:
      return RunUpdate(table, st, parameters);
    default:
      // Any kind not listed above is run as a delete.
      return RunDelete(table, st, parameters);
  }
}

}  // namespace

Database::Database(std::string folder, int ansi_code_page)
    : folder_(std::move(folder)), ansi_code_page_(ansi_code_page) {
  std::error_code error;
  // The error_code overload keeps is_directory from throwing, so an inaccessible path also ends in
  // kFolderNotFound.
  if (folder_.empty() || !std::filesystem::is_directory(folder_, error)) {
    throw Error(ErrorCode::kFolderNotFound,
                "Invalid path or file name: the folder " + folder_ + " does not exist");
  }
}

Database Database::Open(std::string folder) {
  return Database(std::move(folder), platform::LoadSettings()->ansi_code_page);
}

Result Database::Execute(std::string_view sql, const std::vector<Value>& parameters) const {
  try {
    Statement st = ParseStatement(sql);
    return Run(folder_, ansi_code_page_, st, parameters);
  } catch (const std::system_error& error) {
    // The operating system refused a read, a write or a lock; the message names the file.
    throw Error(ErrorCode::kIo, error.what());
  }
}

}  // namespace vexa::foxtable
