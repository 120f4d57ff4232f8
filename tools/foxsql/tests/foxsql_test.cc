// Runs the built foxsql program on temporary folders of free tables.
#include <gtest/gtest.h>

#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::tools {
namespace {

class FoxSqlTest : public ::testing::Test {
 protected:
  // Maps drive D to the temporary folder in a private platform home, so "D:\\..." arguments
  // resolve to files the test can inspect.
  void SetUp() override { home_.WriteSettings("[drive D]\npath = " + folder_.path() + "\n"); }

  // Runs the built binary as a separate process, so exit code, stdout and stderr are checked
  // exactly as a script would see them.
  testing::ProgramRun FoxSql(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), testing::BinDir() + "/foxsql");
    return testing::RunProgram(arguments);
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder folder_;
};

TEST_F(FoxSqlTest, RunsStatementsInTurnAndPrintsRowsInColumns) {
  folder_.MakeFolder("Sys");
  testing::ProgramRun run =
      FoxSql({"D:\\Sys", "CREATE TABLE SysVar FREE (name C(20), Value C(50) NULL)",
              "INSERT INTO SysVar VALUES ('M_VEXA_VER', '10.0')",
              "INSERT INTO SysVar VALUES ('SHUTDOWN', NULL)",
              "UPDATE sysvar SET Value = '0' WHERE UPPER(name) = 'SHUTDOWN'",
              "SELECT name, Value FROM SysVar ORDER BY name DESC"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // CREATE reports 0 rows and each INSERT or UPDATE reports 1. The name column is padded to
  // "M_VEXA_VER" (10 characters) plus the two-blank separator. The heading is printed as the
  // engine reports it, "value", and the UPDATE's case-insensitive match replaced the NULL.
  EXPECT_EQ(run.out,
            "0 rows affected\n1 rows affected\n1 rows affected\n1 rows affected\n"
            "name        value\n"
            "SHUTDOWN    0\n"
            "M_VEXA_VER  10.0\n");
  EXPECT_EQ(run.err, "");

  // What the engine wrote is what a program using the engine reads.
  foxtable::Database database(folder_.path() + "/Sys", 1252);
  EXPECT_EQ(database.Execute("SELECT * FROM sysvar").rows.size(), 2u);
}

TEST_F(FoxSqlTest, ShowsEveryKindOfValue) {
  using foxtable::Value;
  foxtable::Database database(folder_.path(), 1252);
  database.Execute("CREATE TABLE t FREE (c C(8) NULL, n N(8,2), i I, d D, tm T, y Y, l L)");
  database.Execute(
      "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)",
      {Value::Utf8("Hà Tây"), Value::Number(-1.5), Value::Integer(42),
       Value::Date(foxtable::JulianDay(2026, 12, 9)),
       Value::DateTime(foxtable::JulianDay(2026, 12, 9), (10 * 3600 + 5 * 60 + 7) * 1000),
       Value::Currency(125000), Value::Logical(true)});
  // The second row sets only c, so the other columns show their stored defaults: 0, 0, empty date,
  // empty datetime, 0.0000 and .F.
  database.Execute("INSERT INTO t (c) VALUES (NULL)");
  testing::ProgramRun run = FoxSql({folder_.path(), "SELECT * FROM t"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // Columns line up by characters, not bytes.
  EXPECT_EQ(run.out,
            "c       n     i   d           tm                   y        l\n"
            "Hà Tây  -1.5  42  2026-12-09  2026-12-09 10:05:07  12.5000  .T.\n"
            ".NULL.  0     0                                    0.0000   .F.\n");
}

TEST_F(FoxSqlTest, StopsAtTheFirstFailingStatement) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string err_start;
  };
  // The cases share one folder and run in order. An empty command line or a folder alone is a
  // usage error. Q: has no drive entry. In the last case t is created, "SELEC x" fails, and the
  // CREATE of u is never reached.
  const Case cases[] = {
      {{}, 2, "usage: foxsql FOLDER STATEMENT"},
      {{"D:\\"}, 2, "usage: foxsql FOLDER STATEMENT"},
      {{"D:\\NoSuchFolder", "SELECT * FROM t"}, 1, "foxsql: Invalid path or file name"},
      {{"Q:\\", "SELECT * FROM t"}, 1, "foxsql: no drive or share for the folder Q:\\"},
      {{"D:\\", "SELECT * FROM missing"}, 1, "foxsql: File missing.dbf does not exist"},
      {{"D:\\", "CREATE TABLE t FREE (a C(1))", "SELEC x", "CREATE TABLE u FREE (a C(1))"},
       1,
       "foxsql: "},
  };
  for (const Case& c : cases) {
    testing::ProgramRun run = FoxSql(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start);
  }
  // The statement after the failing one did not run.
  EXPECT_EQ(testing::ReadFile(folder_.path() + "/u.dbf"), "");
  EXPECT_NE(testing::ReadFile(folder_.path() + "/t.dbf"), "");
}

}  // namespace
}  // namespace vexa::tools
