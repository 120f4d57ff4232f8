/*
 * Builds the shared tables of a program folder for each test. SetUp writes settings that map drive
 * D to a temporary folder, creates App/Sys in it, fills SysVar with a version padded by spaces, a
 * lowercase shutdown entry and SHUTDOWN_OLD, then creates an empty dmuser. Each helper opens a
 * fresh Database on that folder, so rows added or changed here are seen by the library under test,
 * and the other way round.
 */
#include "program_folder_fixture.h"

#include "runtime/system/shared_table_schemas.h"

namespace vexa::runtime {

using foxtable::Value;

void ProgramFolderTest::SetUp() {
  RuntimeTest::SetUp();
  WriteSettings();
  sys_ = drive_.MakeFolder("App/Sys");
  foxtable::Database tables = Tables();
  tables.Execute(kSysVarSchema);
  const std::pair<const char*, Value> entries[] = {
      {"M_VEXA_VER", Value::Utf8(" 10.0 ")},
      {"shutdown", Value::Utf8("1")},
      {"SHUTDOWN_OLD", Value::Utf8("0")},
  };
  for (const auto& [name, value] : entries) {
    tables.Execute("insert into SysVar values (?, ?)", {Value::Utf8(name), value});
  }
  tables.Execute(kDmuserSchema);
}

void ProgramFolderTest::WriteSettings(const std::string& clock,
                                      const std::string& drive_type) const {
  home_.WriteSettings(
      "[drive D]\npath = " + drive_.path() + "\ntype = " + drive_type +
      "\nshare = \\\\acctsrv\\vexa\n[share \\\\acctsrv\\vexa]\npath = " + drive_.path() +
      "\n[server acctsrv]\nclock = " + clock + "\ntimezone = -420\n");
}

void ProgramFolderTest::SetShutdown(const Value& value) const {
  Tables().Execute("update SysVar set value = ? where name = 'shutdown'", {value});
}

void ProgramFolderTest::AddUser(const std::string& user, int on_line, int timei,
                                int session) const {
  // Only the identity, on_line, timei and session vary; the date column is always the same fixed
  // text.
  Tables().Execute(
      "insert into dmuser values (?, ?, '01/12/2026', ?, ?)",
      {Value::Utf8(user), Value::Integer(on_line), Value::Integer(timei), Value::Integer(session)});
}

int ProgramFolderTest::StampOf(int session) const {
  foxtable::Result found =
      Tables().Execute("select timei from dmuser where session = ?", {Value::Integer(session)});
  if (found.rows.empty()) return -1;
  const Value& stamp = found.rows[0][0];
  // The timei column may come back as an integer or as a number, and both are narrowed to int.
  return static_cast<int>(stamp.kind() == foxtable::ValueKind::kInteger ? stamp.integer()
                                                                        : stamp.number());
}

}  // namespace vexa::runtime
