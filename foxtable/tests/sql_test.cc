// The statements the runtime library and the assistant run on SysVar and dmuser, and the
// rules of the engine's SQL: comparison, null, deleted rows, parameters, errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::foxtable {
namespace {

// Shows null as "<null>" so expectations can tell a null field from empty or blank text.
std::string Text(const Value& v) {
  return v.is_null() ? "<null>" : v.ToUtf8();
}

// Each test gets a fresh temporary folder and a database in code page 1252 over it, so tables made
// in one test are not seen by another.
class SqlTest : public ::testing::Test {
 protected:
  SqlTest() : db_(folder_.path(), 1252) {}

  // Parameters bind to the statement's '?' marks in order; too few values throw kParameterCount,
  // as ParametersAreValuesNotStatementText shows.
  Result Run(const std::string& sql, const std::vector<Value>& params = {}) {
    return db_.Execute(sql, params);
  }

  // The first column of every row, trailing blanks removed.
  std::vector<std::string> Column0(const std::string& sql) {
    std::vector<std::string> out;
    for (const auto& row : Run(sql).rows) {
      std::string s = Text(row[0]);
      // find_last_not_of returns npos for an all-blank or empty string, and npos + 1 wraps to 0,
      // so the whole string is erased; "abc   " keeps positions 0 to 2.
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }

  // SHUTDOWN_OLD shares the prefix of SHUTDOWN, the lower-case 'shutdown' is found only through
  // UPPER, and NULLVAL holds a null in the nullable Value column.
  void MakeSysVar() {
    Run("CREATE TABLE SysVar FREE (name C(20), Value C(50) NULL)");
    Run("insert into sysvar values ('M_VEXA_VER', '  10.0 ')");
    Run("insert into sysvar values ('SHUTDOWN_OLD', 'x')");
    Run("insert into sysvar values ('shutdown', '1')");
    Run("insert into sysvar values ('NULLVAL', NULL)");
  }

  void MakeDmuser() {
    Run("CREATE TABLE dmuser FREE (user C(40), on_line N(1), datei C(10), timei N(10), "
        "session N(10))");
    struct Row {
      const char* user;
      int on_line;
      int timei;
      int session;
    };
    // ACC-PC02 # minh appears twice, lan and lan2 share session 3120, ACC-PC05 is off line, and
    // ACC-PC04's timei 494512 falls below the 494513 cutoff the tests use.
    const Row rows[] = {
        {"ACC-PC01 # lan", 1, 494518, 3120},  {"ACC-PC02 # minh", 1, 494519, 17},
        {"ACC-PC03 # hoa", 1, 494513, 5},     {"ACC-PC02 # minh", 1, 494515, 18},
        {"ACC-PC04 # old", 1, 494512, 9},     {"ACC-PC05 # off", 0, 494519, 4},
        {"ACC-PC01 # lan2", 1, 494519, 3120},
    };
    for (const Row& r : rows) {
      // datei comes as a literal in the statement while the other columns come as parameters, so
      // both ways of supplying values meet in one insert.
      Run("insert into dmuser (user, on_line, timei, session, datei) values (?, ?, ?, ?, '')",
          {Value::Utf8(r.user), Value::Integer(r.on_line), Value::Integer(r.timei),
           Value::Integer(r.session)});
    }
  }

  // folder_ must stay declared before db_: members initialise in declaration order, so the
  // constructor's folder_.path() runs only after the folder exists.
  testing::TempFolder folder_;
  Database db_;
};

TEST_F(SqlTest, ReadSysVarFindsTheUpperCasedNameExactly) {
  MakeSysVar();
  Result r = Run("select Value from SysVar where UPPER(name) = 'SHUTDOWN'");
  ASSERT_TRUE(r.is_query);
  ASSERT_EQ(r.rows.size(), 1u);  // not SHUTDOWN_OLD, although it starts with SHUTDOWN
  EXPECT_EQ(r.records_affected, 1);
  ASSERT_EQ(r.columns.size(), 1u);
  // The column name comes back lower-cased although the statement wrote Value.
  EXPECT_EQ(r.columns[0].name, "value");
  EXPECT_EQ(r.columns[0].type, 'C');
  EXPECT_EQ(Text(r.rows[0][0]), "1" + std::string(49, ' '));  // padded as stored

  r = Run("select Value from SysVar where UPPER(name) = 'M_VEXA_VER'");
  ASSERT_EQ(r.rows.size(), 1u);
  // Leading blanks of the stored text are kept; the eighth character is padding to width 50.
  EXPECT_EQ(Text(r.rows[0][0]).substr(0, 8), "  10.0  ");

  r = Run("select Value from SysVar where UPPER(name) = 'NULLVAL'");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_TRUE(r.rows[0][0].is_null());

  r = Run("select Value from SysVar where UPPER(name) = 'MISSING'");
  EXPECT_TRUE(r.rows.empty());
  // For a SELECT, records_affected is the number of rows returned, zero when none match.
  EXPECT_EQ(r.records_affected, 0);
}

TEST_F(SqlTest, AssistantStopsAndAllowsThroughAQualifiedColumn) {
  MakeSysVar();
  // The assignment target may carry its table's name as a qualifier.
  Result r = Run("Update Sysvar SET Sysvar.Value = '1' where UPPER(name) = 'SHUTDOWN'");
  EXPECT_FALSE(r.is_query);
  EXPECT_EQ(r.records_affected, 1);
  r = Run("Update Sysvar SET Sysvar.Value = '0' where UPPER(name) = 'SHUTDOWN'");
  EXPECT_EQ(r.records_affected, 1);
  EXPECT_EQ(Column0("select Value from SysVar where UPPER(name) = 'SHUTDOWN'"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Column0("select value from sysvar where name = 'SHUTDOWN_OLD'"),
            std::vector<std::string>{"x"});
  // No SHUTDOWN row at all: nothing changes, nothing fails.
  Run("delete from sysvar where upper(name) = 'SHUTDOWN'");
  EXPECT_EQ(
      Run("Update Sysvar SET Sysvar.Value = '1' where UPPER(name) = 'SHUTDOWN'").records_affected,
      0);
  // A qualifier naming a table other than the one being updated is an error, not ignored.
  EXPECT_THROW(Run("update sysvar set dmuser.value = '1'"), Error);
}

TEST_F(SqlTest, OnlineCountStatementSortsAndFilters) {
  MakeDmuser();
  // Of the seven rows, lan is excluded by name, ACC-PC05 by on_line and ACC-PC04 by timei, leaving
  // four; lan2 sorts first because "ACC-PC01" precedes "ACC-PC02".
  Result r =
      Run("select user from dmuser where trim(user) <> 'ACC-PC01 # lan' and on_line=1 and "
          "timei >= 494513 order by user");
  EXPECT_EQ(r.records_affected, 4);
  std::vector<std::string> users;
  for (const auto& row : r.rows) users.push_back(Text(row[0]));
  // Values come back padded to the C(40) width: "ACC-PC01 # lan2" and "ACC-PC02 # minh" are 15
  // characters, "ACC-PC03 # hoa" is 14.
  std::string pad2(40 - 15, ' '), pad3(40 - 14, ' ');
  EXPECT_EQ(users, (std::vector<std::string>{"ACC-PC01 # lan2" + pad2, "ACC-PC02 # minh" + pad2,
                                             "ACC-PC02 # minh" + pad2, "ACC-PC03 # hoa" + pad3}));
}

TEST_F(SqlTest, HeartbeatUpdateTouchesOnlyAFreshRowOfItsOwn) {
  MakeDmuser();
  const std::string base =
      "Update dmuser set datei='09/12/2026' , timei=494520 where user='ACC-PC01 # lan' and "
      "session=3120";
  // '=' ignores trailing blanks but not extra characters, so lan2, with the same session, does not
  // match 'ACC-PC01 # lan'.
  EXPECT_EQ(Run(base + " and timei >=494513").records_affected, 1);  // not the lan2 row
  EXPECT_EQ(Column0("select datei from dmuser where timei = 494520"),
            std::vector<std::string>{"09/12/2026"});
  // Eight minutes later without a refresh: the periodic statement changes nothing...
  EXPECT_EQ(Run(base + " and timei >=494521").records_affected, 0);
  // ...while the first refresh of a run takes the row whatever its age.
  EXPECT_EQ(Run(base).records_affected, 1);
  // Another session of the same user is not this run's row.
  EXPECT_EQ(Run("Update dmuser set timei=1 where user='ACC-PC01 # lan' and session=3121")
                .records_affected,
            0);
}

TEST_F(SqlTest, DeletedRowsAreHiddenAndNeverReused) {
  MakeDmuser();
  // Both minh rows go; the second delete and the update then find nothing, since deleted rows no
  // longer match any condition.
  EXPECT_EQ(Run("delete from dmuser where user = 'ACC-PC02 # minh'").records_affected, 2);
  EXPECT_EQ(Run("delete from dmuser where user = 'ACC-PC02 # minh'").records_affected, 0);
  EXPECT_EQ(Run("update dmuser set on_line = 0 where user = 'ACC-PC02 # minh'").records_affected,
            0);
  // Seven rows less the two deleted leave five.
  EXPECT_EQ(Run("select * from dmuser").records_affected, 5);
  Run("insert into dmuser (user) values ('NEW')");
  std::vector<std::string> users = Column0("select user from dmuser");
  ASSERT_EQ(users.size(), 6u);
  // Without ORDER BY rows come in file order, so the new row follows every older one.
  EXPECT_EQ(users.back(), "NEW");  // appended after the deleted slots
}

TEST_F(SqlTest, ComparisonRules) {
  Run("create table t free (c C(10), e C(10), n N(8,2), i I, z C(5) NULL, l L, d D)");
  Run("insert into t values ('abc', '', 12.5, 7, NULL, .T., ?)",
      {Value::Date(JulianDay(2026, 12, 9))});
  // Equality ignores trailing blanks but a shorter string never matches a longer one; ordering
  // compares as if the shorter were blank-padded, so 'ab' < 'ab!' because a blank sorts below '!',
  // and 'Z' < 'a' by byte. Any comparison with null is false and NOT keeps it false, while AND
  // with .F. and OR with .T. decide regardless of the null.
  struct Case {
    const char* condition;
    bool holds;
  } cases[] = {
      {"c = 'abc'", true},
      {"c = 'abc   '", true},
      {"c == 'abc'", true},
      {"c = 'ab'", false},
      {"'ab' = c", false},
      {"c = ''", false},
      {"e = ''", true},
      {"e = '   '", true},
      {"c <> 'abd'", true},
      {"c # 'abc'", false},
      {"c != 'abc'", false},
      {"c < 'abd'", true},
      {"c > 'ABC'", true},
      {"'Z' < 'a'", true},
      {"'a' < 'a '", false},
      {"'ab' < 'ab!'", true},
      {"n = 12.5", true},
      {"n > 12", true},
      {"n = 12.50", true},
      {"i = 7", true},
      {"i >= 7.0", true},
      {"i + 1 = 8", true},
      {"n * 2 = 25", true},
      {"n - 12.5 = 0", true},
      {"z = NULL", false},
      {"z <> 'x'", false},
      {"z = z", false},
      {"NOT (z = 'x')", false},
      {"NOT z = 'x' OR .T.", true},
      {"z = 'x' AND .F.", false},
      {"NOT (z = 'x' AND .F.)", true},
      {"l", true},
      {"l = .F.", false},
      {"NOT l", false},
      {"d = ?", true},
      {"d < ?", false},
      {"c = 'abc' AND (n = 1 OR i = 7)", true},
      {"-i = -7", true},
  };
  // The table holds one row, so each condition yields that row or none.
  for (const Case& c : cases) {
    std::vector<Value> params;
    // Each '?' takes one value, so only conditions containing one get the date, the same date the
    // row holds.
    if (std::string(c.condition).find('?') != std::string::npos) {
      params.push_back(Value::Date(JulianDay(2026, 12, 9)));
    }
    SCOPED_TRACE(c.condition);
    Result r = Run(std::string("select c from t where ") + c.condition, params);
    EXPECT_EQ(r.rows.size(), c.holds ? 1u : 0u);
  }
}

TEST_F(SqlTest, ConditionsOverManyRowsWithNulls) {
  // Enough rows for the engine to reorder the parts of a conjunction while it scans.
  Run("create table t free (a N(2), b N(2) NULL, c C(3), d I)");
  // The expected counts follow the same rules in C++: a null b fails b > 2, so those rows count
  // for neither the conjunction nor the second half of the disjunction.
  int expected_and = 0, expected_or = 0;
  for (int i = 0; i < 1500; ++i) {
    // Every fifth row has a null b; c changes from 'x' to 'y' at row 700.
    bool b_null = i % 5 == 0;
    int a = i % 3, b = i % 7, d = i % 11;
    const char* c = i < 700 ? "x" : "y";
    Run("insert into t values (?, ?, ?, ?)",
        {Value::Integer(a), b_null ? Value::Null() : Value::Integer(b), Value::Utf8(c),
         Value::Integer(d)});
    if (a == 1 && !b_null && b > 2 && c[0] == 'y' && d != 4) ++expected_and;
    if (a == 1 || (!b_null && b > 2)) ++expected_or;
  }
  const std::string conjunction = "a = 1 and b > 2 and c = 'y' and d <> 4";
  EXPECT_EQ(Run("select a from t where " + conjunction).records_affected, expected_and);
  EXPECT_EQ(Run("select a from t where not not (" + conjunction + ")").records_affected,
            expected_and);
  // The same conjunction with operands reversed and parts reordered must give the same count.
  EXPECT_EQ(Run("select a from t where 2 < b and 'y' = c and 4 <> d and 1 = a").records_affected,
            expected_and);
  // A null b cannot satisfy b > 2, yet rows with a = 1 still match through the other side of the
  // OR.
  EXPECT_EQ(Run("select a from t where a = 1 or b > 2").records_affected, expected_or);
  // The update sets d to 4 on exactly the rows the conjunction matched, so its own d <> 4 part
  // then rejects all of them.
  EXPECT_EQ(Run("update t set d = 4 where " + conjunction).records_affected, expected_and);
  EXPECT_EQ(Run("select a from t where " + conjunction).records_affected, 0);
}

TEST_F(SqlTest, StringFunctions) {
  Run("create table t free (c C(12))");
  // In code page 1252 é is one byte, so the text fills 8 of the 12 positions and the field holds 4
  // trailing blanks, which UPPER, lower and LTRIM keep.
  Run("insert into t values (?)", {Value::Utf8("  Caf\xC3\xA9 x")});  // "  Café x"
  struct Case {
    const char* expr;
    const char* result;
  } cases[] = {
      {"UPPER(c)", "  CAF\xC3\x89 X    "},    {"lower(c)", "  caf\xC3\xA9 x    "},
      {"TRIM(c)", "  Caf\xC3\xA9 x"},         {"RTRIM(c)", "  Caf\xC3\xA9 x"},
      {"LTRIM(c)", "Caf\xC3\xA9 x    "},      {"ALLTRIM(c)", "Caf\xC3\xA9 x"},
      {"upper(alltrim(c))", "CAF\xC3\x89 X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    Result r = Run(std::string("select ") + c.expr + " from t");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(Text(r.rows[0][0]), c.result);
  }
  // The UTF-8 literal is compared with the blank-padded field after upper-casing, where é must
  // become É.
  EXPECT_EQ(Run("select c from t where upper(c) = '  CAFÉ X'").rows.size(), 1u);
  // An AS alias replaces the generated column name.
  EXPECT_EQ(Run("select upper(c) as big from t").columns[0].name, "big");
}

TEST_F(SqlTest, ParametersAreValuesNotStatementText) {
  Run("create table t free (name C(40), v N(5))");
  // Passed as a parameter, this text with quotes and SQL is stored and matched as plain
  // characters, so the lookup finds exactly the row with v = 1.
  const std::string hostile = "x' OR 1=1 OR name = '";
  EXPECT_EQ(Run("insert into t values (?, 1)", {Value::Utf8(hostile)}).records_affected, 1);
  Run("insert into t values ('other', 2)");
  Result r = Run("select v from t where name = ?", {Value::Utf8(hostile)});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].number(), 1);
  // A lone quote as parameter matches no name, so nothing is updated.
  EXPECT_EQ(Run("update t set v = ? where name = ?", {Value::Integer(9), Value::Utf8("'")})
                .records_affected,
            0);
  // A quote inside a literal is doubled and stays part of the value.
  Run("insert into t values ('it''s \"q\"', 3)");
  EXPECT_EQ(Column0("select name from t where v = 3"), std::vector<std::string>{"it's \"q\""});
  // In a double-quoted literal the single quote needs no escaping and a doubled double quote
  // stands for one.
  EXPECT_EQ(Column0("select name from t where name = \"it's \"\"q\"\"\""),
            std::vector<std::string>{"it's \"q\""});
  try {
    Run("select v from t where name = ? and v = ?", {Value::Utf8("a")});
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kParameterCount);
  }
}

TEST_F(SqlTest, OrderByKeysDirectionsAndNulls) {
  Run("create table t free (a C(5) NULL, b N(3))");
  Run("insert into t values ('b', 1)");
  Run("insert into t values (NULL, 2)");
  Run("insert into t values ('a', 3)");
  Run("insert into t values ('b', 4)");
  Run("insert into t values ('B', 5)");
  auto order = [&](const std::string& sql) {
    std::vector<int> out;
    for (const auto& row : Run(sql).rows) out.push_back(int(row[0].number()));
    return out;
  };
  // Null sorts before every value and letters by byte, so 'B' (5) precedes 'a' (3) and 'b' (1, 4);
  // descending puts null last, and the b key orders the two 'b' rows.
  EXPECT_EQ(order("select b from t order by a"), (std::vector<int>{2, 5, 3, 1, 4}));
  EXPECT_EQ(order("select b from t order by a desc, b"), (std::vector<int>{1, 4, 3, 5, 2}));
  // ORDER BY numbers are select-list positions: 2 is a, 1 is b, descending within equal a.
  EXPECT_EQ(order("select b, a from t order by 2, 1 desc"), (std::vector<int>{2, 5, 3, 4, 1}));
  EXPECT_EQ(order("select b as k from t order by k desc"), (std::vector<int>{5, 4, 3, 2, 1}));
  // A table-qualified key is accepted in ORDER BY.
  EXPECT_EQ(order("select b from t where a = 'b' order by t.b desc"), (std::vector<int>{4, 1}));
}

TEST_F(SqlTest, NumbersAreStoredAsFoxProFormatsThem) {
  Run("create table t free (id N(2), n N(8,2), z N(3), f F(6,1), i I, y Y)");
  struct Case {
    const char* value;
    const char* n_bytes;  // as stored in N(8,2)
  } cases[] = {{"2.5", "    2.50"},       {"-0.125", "   -0.13"},  {"0.005", "    0.01"},
               {"12345.678", "12345.68"}, {"-1234.5", "-1234.50"}, {"7", "    7.00"}};
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Run(std::string("insert into t (id, n) values (?, ") + c.value + ")", {Value::Integer(++id)});
    std::string file = testing::ReadFile(folder_.path() + "/t.dbf");
    // A record is 32 bytes: delete flag 1, id 2, n 8, z 3, f 6, i 4, y 8; the file ends in a
    // one-byte mark, and n starts at offset 3.
    size_t record = file.size() - 1 - 32;  // the last record, before the end mark
    // Values are right-aligned in 8 characters with two decimals, halves rounding away from zero:
    // -0.125 becomes -0.13.
    EXPECT_EQ(file.substr(record + 3, 8), c.n_bytes);
  }
  // Each column rounds to its own scale: z N(3) makes 2.5 into 3, f F(6,1) makes -3.25 into -3.3,
  // the integer takes 3, and currency keeps four decimals, 1.2346, read back as 12346.
  Run("insert into t (id, z, f, i, y) values (99, 2.5, -3.25, 2.5, 1.23456)");
  Result r = Run("select z, f, i, y from t where id = 99");
  EXPECT_EQ(r.rows[0][0].number(), 3);
  EXPECT_EQ(r.rows[0][1].number(), -3.3);
  EXPECT_EQ(r.rows[0][2].integer(), 3);
  EXPECT_EQ(r.rows[0][3].currency(), 12346);
  // 123456.70 needs 9 characters and N(8,2) has 8, so the insert fails instead of truncating.
  EXPECT_THROW(Run("insert into t (id, n) values (1, 123456.7)"), Error);
}

TEST_F(SqlTest, UpdateComputesFromTheOldRow) {
  Run("create table t free (a N(5), b N(5))");
  Run("insert into t values (1, 2)");
  // Every right-hand side reads the row as it was before the update, so the two assignments swap a
  // and b instead of both becoming 2.
  EXPECT_EQ(Run("update t set a = b, b = a").records_affected, 1);
  Result r = Run("select a, b from t");
  EXPECT_EQ(r.rows[0][0].number(), 2);
  EXPECT_EQ(r.rows[0][1].number(), 1);
  Run("update t set a = a + 10 where a = 2");
  EXPECT_EQ(Run("select a from t").rows[0][0].number(), 12);
}

TEST_F(SqlTest, Errors) {
  Run("create table t free (c C(3) NOT NULL, n N(4,1), l L)");
  // n N(4,1) holds at most 4 characters, so 99.9 fits and 1000, written 1000.0, does not.
  Run("insert into t values ('x', 1, .F.)");
  struct Case {
    const char* sql;
    ErrorCode code;
  } cases[] = {
      {"selec c from t", ErrorCode::kSyntax},
      {"select c from", ErrorCode::kSyntax},
      {"select c from t where", ErrorCode::kSyntax},
      {"select c from t where c = 'x", ErrorCode::kSyntax},
      {"select c from t where c = 'x' garbage", ErrorCode::kSyntax},
      {"select c from t order by 3", ErrorCode::kSyntax},
      {"select nosuch(c) from t", ErrorCode::kSyntax},
      {"select c from t where c = 1 @", ErrorCode::kSyntax},
      {"insert into t values ('a')", ErrorCode::kSyntax},
      {"create table t free (c C(3))", ErrorCode::kTableExists},
      {"create table u free (c C(300))", ErrorCode::kSyntax},
      {"create table u free (averylongname C(3))", ErrorCode::kSyntax},
      {"create table u free (a C(3), A N(2))", ErrorCode::kSyntax},
      {"create table u free (a X(3))", ErrorCode::kSyntax},
      {"select c from nosuch", ErrorCode::kTableNotFound},
      {"select c from ../t", ErrorCode::kSyntax},
      {"select nosuch from t", ErrorCode::kUnknownField},
      {"select x.c from t", ErrorCode::kUnknownField},
      {"select c from t where c = 1", ErrorCode::kTypeMismatch},
      {"select c from t where n", ErrorCode::kTypeMismatch},
      {"select upper(n) from t", ErrorCode::kTypeMismatch},
      {"insert into t values ('abcd', 1, .T.)", ErrorCode::kValueTooLarge},
      {"insert into t values ('a', 1000, .T.)", ErrorCode::kValueTooLarge},
      {"insert into t values ('a', 'x', .T.)", ErrorCode::kTypeMismatch},
      {"insert into t values ('a', 1, 1)", ErrorCode::kTypeMismatch},
      {"insert into t values (NULL, 1, .T.)", ErrorCode::kNullNotAllowed},
      {"insert into t values ('a', 1 / 0, .T.)", ErrorCode::kTypeMismatch},
      {"insert into t (c, c) values ('a', 'b')", ErrorCode::kSyntax},
      {"insert into t values (c, 1, .T.)", ErrorCode::kUnknownField},
      {"insert into t values ('\xE1\xBA\xBF', 1, .T.)", ErrorCode::kCodePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      Run(c.sql);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), c.code) << e.what();
    }
  }
  // Every case failed, and the single row inserted before them is all the table holds.
  EXPECT_EQ(Run("select * from t").rows.size(), 1u);  // no failed INSERT left a row
  Run("insert into t values ('abc   ', 99.9, .F.)");  // blanks beyond the width are cut
  // Only the 99.9 row passes n > 99.
  EXPECT_EQ(Column0("select c from t where n > 99"), std::vector<std::string>{"abc"});
}

TEST(Database, MissingFolderAndCaseInsensitiveNames) {
  try {
    // A folder that does not exist fails at construction, before any statement.
    Database db("/nonexistent/folder", 1252);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kFolderNotFound);
  }
  testing::TempFolder folder;
  Database db(folder.path(), 1252);
  db.Execute("CREATE TABLE MixedCase FREE (Name C(5), Notes M NULL)");
  db.Execute("insert into MIXEDCASE values ('a', 'memo text')");
  EXPECT_EQ(db.Execute("select notes from mixedcase").rows[0][0].ToUtf8(), "memo text");
  // Names match regardless of case, while the file on disk keeps the case given at creation.
  EXPECT_TRUE(testing::ReadFile(folder.path() + "/MixedCase.dbf").size() > 0);
  // The memo column gets a separate .fpt file, at least 512 bytes once it holds one memo.
  EXPECT_TRUE(testing::ReadFile(folder.path() + "/MixedCase.fpt").size() >= 512);
  EXPECT_THROW(db.Execute("create table MIXEDCASE free (a C(1))"), Error);
}

TEST(Database, WhatTheSystemRefusesIsAnIoErrorNamingTheFile) {
  testing::TempFolder folder;
  // A folder named folder.dbf stands where the table file would be, so reading it fails in the
  // system.
  folder.MakeFolder("data/folder.dbf");  // a "table" that cannot be read
  Database db(folder.path() + "/data", 1252);
  std::string gone = folder.path() + "/data";
  auto expect_io_error = [](const std::function<void()>& run, const std::string& file) {
    try {
      run();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::kIo) << e.what();
      // The message must contain the full path of the file concerned.
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
  };
  expect_io_error([&] { db.Execute("select * from folder"); }, gone + "/folder.dbf");
  // Removing the data folder after the database opened makes the later create fail in the system,
  // not at construction.
  std::filesystem::remove_all(gone);  // the folder goes away under the open database
  expect_io_error([&] { db.Execute("create table t free (c C(3))"); }, gone + "/.t.dbf.");
}

TEST(Database, ARelativeFolderIsFoundFromTheCurrentFolder) {
  // An empty program folder gives the bare data source "Sys".
  testing::TempFolder folder;
  folder.MakeFolder("Sys");
  // This temporary database creates the table and is destroyed before the relative open.
  Database(folder.path() + "/Sys", 1252).Execute("create table sysvar free (name C(10))");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // After chdir the relative name "Sys" resolves inside the temporary folder; the previous folder
  // is restored for later tests.
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  EXPECT_EQ(Database("Sys", 1252).Execute("select * from SYSVAR").columns.size(), 1u);
  // A relative folder that does not exist throws just like an absolute one.
  EXPECT_THROW(Database("Nope", 1252), Error);
  ASSERT_EQ(chdir(previous), 0);
}

TEST(Database, CodePageOfTablesWithoutAMark) {
  testing::TempFolder folder;
  Database vn(folder.path(), 1258);
  vn.Execute("create table t free (c C(10))");
  // 1258 has no mark: the table carries none and its text is in the ANSI code page.
  EXPECT_EQ(testing::ReadFile(folder.path() + "/t.dbf")[29], '\0');
  vn.Execute("insert into t values (?)", {Value::Utf8("\xC4\x90\xC3\xA0 \xC6\xB0")});
  std::string bytes = testing::ReadFile(folder.path() + "/t.dbf");
  EXPECT_NE(bytes.find("\xD0\xE0 \xFD"), std::string::npos);  // Đà ư in code page 1258
  Result r = vn.Execute("select c from t");
  // A table without a mark is read in the code page of the database that opens it: 1258 here, 1252
  // below for the same file.
  EXPECT_EQ(r.rows[0][0].code_page(), 1258);
  // Four characters in C(10) leave six blanks.
  EXPECT_EQ(r.rows[0][0].ToUtf8(), "\xC4\x90\xC3\xA0 \xC6\xB0      ");

  Database western(folder.path(), 1252);
  EXPECT_EQ(western.Execute("select c from t").rows[0][0].code_page(), 1252);
  western.Execute("create table w free (c C(4))");
  EXPECT_EQ(testing::ReadFile(folder.path() + "/w.dbf")[29], '\x03');
}

}  // namespace
}  // namespace vexa::foxtable
