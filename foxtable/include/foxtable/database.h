// A folder of FoxPro free tables and the statements run on it.
//
// Statements: CREATE TABLE name [FREE] (column type [NULL | NOT NULL], ...), INSERT INTO,
// SELECT ... FROM ... [WHERE ...] [ORDER BY ...], UPDATE ... SET ... [WHERE ...] and
// DELETE FROM ... [WHERE ...]. Tables are found by file name without extension, ignoring
// case. Deleted records are invisible to every statement; INSERT always appends.
//
// Values are bound, never pasted: each ? in the statement stands for the value at the same
// position in `parameters`, and no value can change what the statement means. Text literals
// in the statement and text parameters are converted to the table's code page.
//
// Each Execute opens the table, does its work under FoxPro's record and header locks and
// closes it again, so every statement sees the table as other processes left it, and a
// Database can be used from several threads or processes at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foxtable/error.h"
#include "foxtable/value.h"

namespace vexa::foxtable {

struct Result {
  bool is_query = false;  // SELECT: the columns and rows below
  std::vector<Column> columns;
  std::vector<std::vector<Value>> rows;
  // Rows inserted, changed or deleted; for SELECT the rows selected; 0 for CREATE TABLE.
  int64_t records_affected = 0;
};

class Database {
 public:
  // Throws Error(kFolderNotFound) when `folder` is not an existing folder. Text in tables
  // without a code page mark is read in `ansi_code_page`, which also names the mark of new
  // tables.
  Database(std::string folder, int ansi_code_page);

  // The same with the ANSI code page of the platform's settings.
  static Database Open(std::string folder);

  const std::string& folder() const { return folder_; }
  int ansi_code_page() const { return ansi_code_page_; }

  // Runs one statement. Throws Error (kSyntax, kParameterCount, kTableNotFound, ...; kIo
  // naming the file when the system refuses a read, a write or a lock).
  Result Execute(std::string_view sql, const std::vector<Value>& parameters = {}) const;

 private:
  std::string folder_;
  int ansi_code_page_;
};

}  // namespace vexa::foxtable
