// The shared tables through ADO: opening the folder Sys, reading SysVar entries, and the
// statements of the on-line tracking run on real tables.
#include <unistd.h>

#include "automation/conversion.h"
#include "foxtable/database.h"
#include "program_folder_fixture.h"
#include "runtime/system/sys_tables.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Get;
using automation::Variant;
using foxtable::Value;

// Trims spaces only. An all-space text is cleared by the first erase, and the second then erases
// from position 0, which does nothing.
std::u16string Trimmed(const Variant& value) {
  std::u16string text = value.AsString();
  text.erase(0, text.find_first_not_of(u' '));
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

// The program folder's tables, reached through a system object of the library.
class SysTablesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    system_ = Create(u"RTKV2010R0709.system");
  }

  Variant system_;
};

// Data Source is the given folder followed by Sys. A CursorLocation of 3 and a State of 1 show the
// connection open with client cursors.
TEST_F(SysTablesTest, OpensTheFolderSysOfTheProgramFolder) {
  Variant connection = OpenSysConnection(system_, u"D:\\App\\");
  EXPECT_EQ(Get(connection, u"ConnectionString").AsString(),
            u"Provider=VFPOLEDB.1;Data Source=D:\\App\\Sys;Password=;Collating Sequence=MACHINE");
  EXPECT_EQ(Get(connection, u"CursorLocation").AsI4(), 3);
  EXPECT_EQ(Get(connection, u"State").AsI4(), 1);
  EXPECT_EQ(Trimmed(ReadSysVar(connection, u"M_VEXA_VER")), u"10.0");
  // The entry name is matched without regard to case, and the stored version keeps its padding,
  // which Trimmed removes.
  EXPECT_EQ(Trimmed(ReadSysVar(connection, u"SHUTDOWN")), u"1");  // stored as "shutdown"
  Call(connection, u"Close");
}

TEST_F(SysTablesTest, AnEmptyProgramFolderGivesTheBareDataSourceSys) {
  testing::ScopedCurrentDirectory in_app(drive_.path() + "/App");
  // An empty folder leaves the bare relative Sys, so the test moves the current folder into App
  // first.
  Variant connection = OpenSysConnection(system_, u"");
  EXPECT_EQ(Get(connection, u"ConnectionString").AsString(),
            u"Provider=VFPOLEDB.1;Data Source=Sys;Password=;Collating Sequence=MACHINE");
  EXPECT_EQ(Trimmed(ReadSysVar(connection, u"SHUTDOWN")), u"1");
}

TEST_F(SysTablesTest, GivesTheStoredValueNullIncluded) {
  Variant connection = OpenSysConnection(system_, u"D:\\App\\");
  struct Case {
    Value stored;
    const char16_t* trimmed;  // null: a null variant
  };
  // The stored text is returned with any padding, and Trimmed strips it; a stored null comes back
  // as a null variant, not as text.
  const Case cases[] = {
      {Value::Utf8("1"), u"1"}, {Value::Utf8(" 1 "), u"1"}, {Value::Utf8("0"), u"0"},
      {Value::Utf8(""), u""},   {Value::Utf8("11"), u"11"}, {Value::Null(), nullptr},
  };
  for (const Case& c : cases) {
    SetShutdown(c.stored);
    Variant records;
    Variant value = ReadSysVar(connection, u"SHUTDOWN", &records);
    if (c.trimmed == nullptr) {
      EXPECT_TRUE(value.IsNull());
    } else {
      EXPECT_EQ(Trimmed(value), c.trimmed);
    }
    // ReadSysVar hands back its record set still open through the out argument. Closing it brings
    // State to 0.
    Call(records, u"Close");  // the record set is handed out for closing
    EXPECT_EQ(Get(records, u"State").AsI4(), 0);
  }
}

TEST_F(SysTablesTest, FailuresReachTheCallerWithTheirNumbersAndTexts) {
  Variant connection = OpenSysConnection(system_, u"D:\\App\\");
  automation::ErrorInfo missing;
  try {
    ReadSysVar(connection, u"NO_SUCH_ENTRY");
  } catch (const automation::AutomationError& error) {
    missing = error.info();
  }
  // The low word of this code, 0x0BCD, is 3021.
  EXPECT_EQ(missing.code, static_cast<int32_t>(0x800A0BCD));  // 3021
  EXPECT_EQ(missing.description,
            u"Either BOF or EOF is True, or the current record has been deleted. Requested "
            u"operation requires a current record.");

  // The folder Sys missing: opening fails; the table missing: the statement fails.
  EXPECT_EQ(ErrorOf([&] { OpenSysConnection(system_, u"D:\\Nowhere\\"); }), -2147467259);
  // Both spellings are removed, since the host file system may tell them apart, so the table is
  // surely gone.
  unlink((sys_ + "/sysvar.dbf").c_str());
  unlink((sys_ + "/SysVar.dbf").c_str());
  EXPECT_EQ(ErrorOf([&] { ReadSysVar(connection, u"SHUTDOWN"); }), -2147467259);
  // A name that holds quotes raises 5, unlike a missing entry, which raises 3021.
  EXPECT_EQ(ErrorOf([&] { ReadSysVar(connection, u"X' OR 'A'='A"); }), 5);
}

// The rows of the on-line tracking: this run ACC-PC01 # lan, two runs of ACC-PC02 # minh,
// ACC-PC03 # hoa, and rows that do not count: refreshed eight minutes ago, off line.
class OnlineStatementTest : public SysTablesTest {
 protected:
  void SetUp() override {
    SysTablesTest::SetUp();
    struct Row {
      const char* user;
      int on_line;
      int timei;
      int session;
    };
    // Seen from 494520, the stamps sit 1, 2, 7, 5, 8, 0 and 4 minutes back. The row 7 minutes back
    // sits exactly on the window's lower bound, and the one 8 minutes back falls outside it.
    const Row rows[] = {
        {"ACC-PC01 # lan", 1, 494519, 3120},   {"ACC-PC02 # minh", 1, 494518, 200},
        {"ACC-PC02 # minh", 1, 494513, 201},   {"ACC-PC03 # hoa", 1, 494515, 300},
        {"ACC-PC04 # tuan", 1, 494512, 400},   {"ACC-PC05 # mai", 0, 494520, 500},
        {"ACC-PC06 # O'Hara", 1, 494516, 600},
    };
    for (const Row& row : rows) {
      Tables().Execute("insert into dmuser values (?, ?, '09/12/2026', ?, ?)",
                       {Value::Utf8(row.user), Value::Integer(row.on_line),
                        Value::Integer(row.timei), Value::Integer(row.session)});
    }
  }
};

// Four rows qualify: both minh sessions, including 494513 on the bound, plus hoa and O'Hara.
// Tuan's row at 494512 is too old, mai is off line, and the own identity is left out by the trim
// comparison.
TEST_F(OnlineStatementTest, TheCountStatementSelectsTheOthersOnLineSortedByUser) {
  Variant connection = OpenSysConnection(system_, u"D:\\App\\");
  Variant affected = int16_t(0);
  std::vector<Variant> args{
      u"select user from dmuser where trim(user) <> 'ACC-PC01 # lan' and on_line=1 and "
      u"timei >= 494513 order by user",
      Variant::ByRef(affected), int32_t(-1)};
  // The count of rows comes back through the by-reference second argument.
  Variant records = automation::Invoke(connection, u"Execute", automation::kMethod, args);
  EXPECT_EQ(automation::ToI2(affected), 4);
  std::vector<std::u16string> users;
  Call(records, u"MoveFirst");
  while (!Get(records, u"EOF").AsBool()) {
    users.push_back(Trimmed(Get(Get(Get(records, u"Fields"), u"Item", {u"user"}), u"Value")));
    Call(records, u"MoveNext");
  }
  EXPECT_EQ(users, (std::vector<std::u16string>{u"ACC-PC02 # minh", u"ACC-PC02 # minh",
                                                u"ACC-PC03 # hoa", u"ACC-PC06 # O'Hara"}));
  Call(connection, u"Close");
}

TEST_F(OnlineStatementTest, TheRefreshChangesOnlyAFreshOwnRow) {
  Variant connection = OpenSysConnection(system_, u"D:\\App\\");
  struct Case {
    std::u16string sql;
    int expected;
  };
  // The periodic form changes a row only when it matches identity, session and a fresh stamp. The
  // first form ignores the stamp, and a different session matches nothing.
  const Case cases[] = {
      {u"Update dmuser set datei='09/12/2026' , timei=494520 where user='ACC-PC01 # lan' and "
       u"session=3120 and timei >=494513",
       1},
      // Refreshed eight minutes ago: a periodic refresh changes nothing, the first one does.
      {u"Update dmuser set datei='09/12/2026' , timei=494520 where user='ACC-PC04 # tuan' and "
       u"session=400 and timei >=494513",
       0},
      {u"Update dmuser set datei='09/12/2026' , timei=494520 where user='ACC-PC04 # tuan' and "
       u"session=400",
       1},
      // Another session of the same identity is another run.
      {u"Update dmuser set datei='09/12/2026' , timei=494520 where user='ACC-PC01 # lan' and "
       u"session=3121",
       0},
  };
  for (const Case& c : cases) {
    Variant affected = int16_t(-1);
    std::vector<Variant> args{c.sql, Variant::ByRef(affected), int32_t(-1)};
    automation::Invoke(connection, u"Execute", automation::kMethod, args);
    EXPECT_EQ(automation::ToI2(affected), c.expected) << std::string(c.sql.begin(), c.sql.end());
  }

  // The identity with a quote, bound as a value.
  Variant affected;
  // Binding the values keeps the quote in O'Hara as data, so the row with session 600 is found and
  // restamped.
  ExecuteBound(
      connection, u"Update dmuser set datei=? , timei=? where user=? and session=? and timei >=?",
      {u"09/12/2026", int32_t(494520), u"ACC-PC06 # O'Hara", int32_t(600), int32_t(494513)},
      &affected);
  EXPECT_EQ(automation::ToI2(affected), 1);
  foxtable::Result row = Tables().Execute("select timei from dmuser where session = 600");
  // timei reads back as a number here, not an integer.
  EXPECT_EQ(row.rows.at(0).at(0).number(), 494520);
  Call(connection, u"Close");
}

}  // namespace
}  // namespace vexa::runtime
