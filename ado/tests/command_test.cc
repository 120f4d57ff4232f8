// ADODB.Command: statements with values bound to their ? placeholders.
#include "ado_fixture.h"
#include "automation/conversion.h"
#include "ado/ado_errors.h"

namespace vexa::ado {
namespace {

using automation::Call;
using automation::Get;
using automation::Put;
using automation::Variant;
using foxtable::Value;

// Adds a dmuser table with three users to the Sys folder. One name holds a quote, and one is text
// that would widen a WHERE clause if it were pasted into the statement.
class CommandTest : public AdoTest {
 protected:
  void SetUp() override {
    AdoTest::SetUp();
    foxtable::Database tables = Tables();
    tables.Execute(
        "CREATE TABLE dmuser FREE (user C(40), on_line N(1), datei C(10), timei N(10), "
        "session N(10))");
    for (const char* user : {"ACC-PC01 # O'Hara", "ACC-PC02 # minh", "x' or 'a'='a"}) {
      tables.Execute("insert into dmuser values (?, 1, '08/12/2026', 494000, 3120)",
                     {Value::Utf8(user)});
    }
  }

  // Runs `sql` with `values` through a Command on `connection`; `affected` gets the count.
  static Variant Run(const Variant& connection, const std::u16string& sql,
                     std::vector<Variant> values, Variant* affected) {
    Variant command(automation::CreateObject(u"ADODB.Command"));
    Put(command, u"ActiveConnection", connection);
    Put(command, u"CommandText", sql);
    // Execute gets RecordsAffected by reference, so the command can write the count into
    // *affected; then the values as one array, then -1 for Options.
    std::vector<Variant> args{Variant::ByRef(*affected), Variant::Array(std::move(values)),
                              int32_t(-1)};
    // Invoking Execute as a method returns the record set it makes.
    return automation::Invoke(command, u"Execute", automation::kMethod, args);
  }
};

TEST_F(CommandTest, BindsAnIdentityWithAQuoteAsAValue) {
  Variant connection = Connect(sys_u16_);
  Variant affected;
  Run(connection, u"Update dmuser set datei=? , timei=? where user=? and session=? and timei >=?",
      {u"09/12/2026", int32_t(494520), u"ACC-PC01 # O'Hara", int32_t(3120), int32_t(493990)},
      &affected);
  // Only the row whose user, session and timei >= 493990 all match is updated.
  EXPECT_EQ(automation::ToI2(affected), 1);
  foxtable::Result row = Tables().Execute("select datei, timei from dmuser where timei = 494520");
  ASSERT_EQ(row.rows.size(), 1u);
  EXPECT_EQ(row.rows[0][0].ToUtf8(), "09/12/2026");

  // A value that would change the statement if pasted only ever matches itself.
  Variant records = Run(connection, u"select user from dmuser where trim(user) <> ? order by user",
                        {u"x' or 'a'='a"}, &affected);
  // The bound text is compared as a value; its trimmed twin is the only one of the three rows it
  // equals, so two remain.
  EXPECT_EQ(automation::ToI2(affected), 2);
  records =
      Run(connection, u"select user from dmuser where user = ?", {u"x' or 'a'='a"}, &affected);
  EXPECT_EQ(automation::ToI2(affected), 1);
  // user is C(40), so the field comes back padded with blanks; only its first 12 characters are
  // compared.
  EXPECT_EQ(automation::ToString(Get(Get(records, u"Fields"), u"Item", {u"user"})).substr(0, 12),
            u"x' or 'a'='a");
}

TEST_F(CommandTest, BindsEachKindOfValue) {
  Tables().Execute("CREATE TABLE kinds FREE (d D, y Y, l L, c C(5) NULL)");
  Variant connection = Connect(sys_u16_);
  Variant affected;
  Run(connection, u"insert into kinds values (?, ?, ?, ?)",
      {automation::Date{46365}, automation::Currency{25000}, true, Variant::Null()}, &affected);
  EXPECT_EQ(automation::ToI2(affected), 1);
  Variant records = Run(connection, u"select c from kinds where d = ? and y = ? and l = ?",
                        {automation::Date{46365}, 2.5, true}, &affected);
  EXPECT_EQ(automation::ToI2(affected), 1);
  EXPECT_TRUE(automation::ValueOf(Get(Get(records, u"Fields"), u"Item", {int32_t(0)})).IsNull());
  Run(connection, u"select c from kinds where c = ?", {Variant::Null()}, &affected);
  EXPECT_EQ(automation::ToI2(affected), 0);  // null equals nothing
  // A single value stands for an array of one.
  Variant command(automation::CreateObject(u"ADODB.Command"));
  Put(command, u"ActiveConnection", connection);
  Put(command, u"CommandText", u"select * from kinds where l = ?");
  // No array: the only value is a lone boolean, and Options is left out.
  std::vector<Variant> args{Variant::ByRef(affected), Variant(true)};
  automation::Invoke(command, u"Execute", automation::kMethod, args);
  EXPECT_EQ(automation::ToI2(affected), 1);
}

TEST_F(CommandTest, RefusesMissingConnectionsAndUnboundableValues) {
  Variant connection = Connect(sys_u16_);
  Variant affected;
  Variant command(automation::CreateObject(u"ADODB.Command"));
  Put(command, u"CommandText", u"select * from dmuser");
  // Converting the command to a string reads its default member, CommandText.
  EXPECT_EQ(automation::ToString(command), u"select * from dmuser");  // default member
  // No ActiveConnection has been set yet, so Execute raises 3709.
  EXPECT_EQ(ErrorOf([&] { Call(command, u"Execute"); }).code,
            automation::FailureCodeOf(kAdoInvalidConnection));
  Variant records(automation::CreateObject(u"ADODB.Recordset"));
  // Only a Connection may become the ActiveConnection; a Recordset is refused with 3001.
  EXPECT_EQ(ErrorOf([&] { Put(command, u"ActiveConnection", records); }).code,
            automation::FailureCodeOf(kAdoInvalidArgument));

  struct Case {
    std::u16string sql;
    std::vector<Variant> values;
    int32_t code;
  };
  // Too few or too many values for the single ? give the provider's bad-statement code. A nested
  // array or an object cannot be bound and raises 3001.
  const std::vector<Case> cases = {
      {u"select * from dmuser where user = ?", {}, static_cast<int32_t>(0x80040E14)},
      {u"select * from dmuser where user = ?", {u"a", u"b"}, static_cast<int32_t>(0x80040E14)},
      {u"select * from dmuser where user = ?",
       {Variant::Array({u"a"})},
       automation::FailureCodeOf(kAdoInvalidArgument)},
      {u"select * from dmuser where user = ?",
       {Variant(automation::Ref<automation::Dispatch>())},
       automation::FailureCodeOf(kAdoInvalidArgument)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { Run(connection, c.sql, c.values, &affected); }).code, c.code);
  }
  // The command's connection is closed, so Execute again has nothing to run on and raises 3709.
  Call(connection, u"Close");
  Put(command, u"ActiveConnection", connection);
  EXPECT_EQ(ErrorOf([&] { Call(command, u"Execute"); }).code,
            automation::FailureCodeOf(kAdoInvalidConnection));
}

}  // namespace
}  // namespace vexa::ado
