// Interoperability with independent DBF tools: python3-dbfread reads what this engine
// writes, and this engine reads (and appends to) what shapelib's dbfcreate/dbfadd write.
#include <gtest/gtest.h>

#include <cstdio>

#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::foxtable {
namespace {

// Runs a shell command and returns its standard output; fails the test on a non-zero exit.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command << "\n" << out;
  return out;
}

std::string DbfRead(const std::string& path) {
  return Shell("/usr/bin/python3 " FOXTABLE_TEST_DIR "/dbfread_dump.py " + path + " 2>&1");
}

TEST(Interop, DbfreadReadsEveryFieldTypeNullsMemoAndDeletedRows) {
  testing::TempFolder folder;
  Database db(folder.path(), 1252);
  db.Execute(
      "create table every free (c C(6), n N(7,2), f F(8,3), i I, l L, d D, t T, y Y, b B(2), "
      "m M, v V(10), cn C(3) NULL, vn V(5) NULL, mn M NULL)");
  db.Execute(
      "insert into every values ('Caf\xC3\xA9', -12.5, 3.125, -7, .T., ?, ?, ?, 2.5, "
      "'memo text', 'short', NULL, NULL, NULL)",
      {Value::Date(JulianDay(2026, 12, 9)),
       Value::DateTime(JulianDay(2026, 12, 9), (10 * 3600 + 61) * 1000), Value::Currency(123456)});
  db.Execute("insert into every (c, v, vn, cn, m) values ('gone', 'xxxxxxxxxx', '', 'abc', 'x')");
  db.Execute("delete from every where c = 'gone'");
  db.Execute("insert into every (c, l, mn) values ('blank', .F., 'second memo')");
  db.Execute("update every set n = n * 2, mn = 'third' where c = 'Caf\xC3\xA9'");

  // dbfread leaves null flags and varchar lengths undecoded: the raw _NullFlags bytes show
  // them (bit 0: v's length, 1: cn null, 2: vn's length, 3: vn null, 4: mn null).
  EXPECT_EQ(DbfRead(folder.path() + "/every.dbf"),
            "fields: C,N,F,I,L,D,T,Y,B,M,V,CN,VN,MN,_NullFlags\n"
            "count: 2\n"
            "record: Caf\xC3\xA9|-25.0|3.125|-7|True|2026-12-09|2026-12-09T10:01:01|12.3456|2.5|"
            "memo text|short    \\x05|||third|hex:0f\n"
            "record: blank|None|None|0|False|None|None|0|0.0|None||||second memo|hex:05\n"
            "deleted: gone|None|None|0|False|None|None|0|0.0|x|xxxxxxxxxx|abc||None|hex:04\n");
}

TEST(Interop, ReadsAndExtendsATableWrittenByShapelib) {
  testing::TempFolder folder;
  Shell("cd " + folder.path() + " && dbfcreate people -s NAME 10 -n QTY 8 2 && " +
        "dbfadd people.dbf Alice 12.5 && dbfadd people.dbf 'Jos\xE9' 3");
  Database db(folder.path(), 1258);  // the 0x57 mark means 1252, whatever the ANSI code page
  Result r = db.Execute("select name, qty from PEOPLE order by qty");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].ToUtf8(), "Jos\xC3\xA9      ");
  EXPECT_EQ(r.rows[0][1].number(), 3);
  EXPECT_EQ(r.rows[1][0].ToUtf8(), "Alice     ");
  EXPECT_EQ(r.rows[1][1].number(), 12.5);

  EXPECT_EQ(db.Execute("insert into people values ('Carol', 7.25)").records_affected, 1);
  EXPECT_EQ(db.Execute("delete from people where name = 'Alice'").records_affected, 1);
  Shell("cd " + folder.path() + " && dbfadd people.dbf Dave 1");
  EXPECT_EQ(Shell("dbfdump " + folder.path() + "/people.dbf"),
            "NAME            QTY \n"
            "Alice         12.50 (DELETED)\n"
            "Jos\xE9           3.00 \n"
            "Carol          7.25 \n"
            "Dave           1.00 \n");
  EXPECT_EQ(db.Execute("select * from people").records_affected, 3);
}

}  // namespace
}  // namespace vexa::foxtable
