// ADODB.Connection: opening a folder of free tables, running statements, and its failures.
#include "ado_fixture.h"
#include "automation/conversion.h"
#include "ado/ado_errors.h"

namespace vexa::ado {
namespace {

using automation::Call;
using automation::Get;
using automation::Put;
using automation::Variant;
using automation::VarType;

// The casts turn these unsigned literals into the negative int32_t values that error codes are
// compared against.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005);
constexpr int32_t kBadCommand = static_cast<int32_t>(0x80040E14);

// Reads one SysVar entry by matching UPPER(name), so key must be given in upper case. The result
// is the Value field as stored, trailing blanks included. Missing stands in for the
// records-affected argument.
std::u16string SysVar(const Variant& connection, const std::u16string& key) {
  Variant records = Call(connection, u"Execute",
                         {u"select Value from SysVar where UPPER(name) = '" + key + u"'",
                          Variant::Missing(), int32_t(-1)});
  return automation::ToString(Get(Get(records, u"Fields", {}), u"Item", {u"Value"}));
}

// Strips only spaces. For an all-blank text, find_first_not_of gives npos and the first erase
// clears it; find_last_not_of then gives npos, whose +1 wraps to 0, so the second erase does
// nothing.
std::u16string Trimmed(std::u16string text) {
  text.erase(0, text.find_first_not_of(u' '));
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

class ConnectionTest : public AdoTest {};

// A new connection starts closed (State 0) with CursorLocation 2. Properties set before Open are
// kept, and converting the object to a string reads ConnectionString through its default member.
TEST_F(ConnectionTest, OpensWithThePropertiesSetAndFindsEntriesInAnyStoredCase) {
  Variant connection(automation::CreateObject(u"ADODB.Connection"));
  EXPECT_EQ(Get(connection, u"State").AsI4(), 0);
  EXPECT_EQ(Get(connection, u"CursorLocation").AsI4(), 2);
  Put(connection, u"ConnectionString", ConnectionString(sys_u16_));
  Put(connection, u"CursorLocation", int32_t(3));
  Call(connection, u"Open", {u"", u"", u"", int32_t(-1)});
  EXPECT_EQ(Get(connection, u"State").AsI4(), 1);
  EXPECT_EQ(automation::ToString(connection), ConnectionString(sys_u16_));  // default member

  std::u16string shutdown = SysVar(connection, u"SHUTDOWN");  // stored as "shutdown"
  EXPECT_EQ(shutdown.size(), 60u);                            // as stored, blanks and all
  EXPECT_EQ(Trimmed(shutdown), u"1");
  EXPECT_EQ(Trimmed(SysVar(connection, u"M_VEXA_VER")), u"10.0");
  EXPECT_EQ(Trimmed(SysVar(connection, u"SHUTDOWN_OLD")), u"0");

  Call(connection, u"Close");
  EXPECT_EQ(Get(connection, u"State").AsI4(), 0);
  // A connection string given to Open replaces the property.
  Call(connection, u"Open", {ConnectionString(sys_u16_ + u"/")});
  EXPECT_EQ(Get(connection, u"ConnectionString").AsString(), ConnectionString(sys_u16_ + u"/"));
}

TEST_F(ConnectionTest, TakesTheDataSourceAsAWindowsOrHostPathFromTheCurrentFolder) {
  // Maps drive D to the data folder and makes that folder current. The drive-letter, mixed-case,
  // relative and dot-dot forms below must then each reach a Sys folder whose SysVar reports 10.0.
  home_.WriteSettings("[drive D]\npath = " + data_.path() + "\ntype = network\n");
  testing::ScopedCurrentDirectory in_data(data_.path());
  const std::u16string sources[] = {
      sys_u16_, u"D:\\Sys", u"d:/SYS/", u"Sys", u"sys", u".\\Sys", u"D:\\Sys\\..\\sys",
  };
  for (const std::u16string& source : sources) {
    Variant connection = Connect(source);
    EXPECT_EQ(Trimmed(SysVar(connection, u"M_VEXA_VER")), u"10.0")
        << std::string(source.begin(), source.end());
  }
}

TEST_F(ConnectionTest, OpeningFailsWithClearNumbersAndTexts) {
  // A plain file lets a data source name something that exists but is not a folder.
  data_.WriteFile("Sys/plain.txt", "x");
  struct Case {
    std::u16string connection_string;
    int32_t code;
    std::u16string text;  // a part of the description
  };
  // Each row gives a connection string, the code Open must raise and a substring its description
  // must contain. The rows cover an unknown provider, a missing provider, a key without a value, a
  // missing folder, a drive letter with no mapping here, a file in place of a folder and an
  // unsupported collating sequence.
  const Case cases[] = {
      {u"Provider=SQLOLEDB;Data Source=" + sys_u16_, automation::FailureCodeOf(3706),
       u"Provider cannot be found. It may not be properly installed."},
      {u"Data Source=" + sys_u16_, automation::FailureCodeOf(3706), u"Provider cannot be found"},
      {u"Provider=VFPOLEDB.1;Data Source", automation::FailureCodeOf(3001),
       u"Arguments are of the wrong type"},
      {ConnectionString(sys_u16_ + u"/Missing"), kFail, u"Invalid path or file name"},
      {ConnectionString(u"Q:\\App\\Sys"), kFail, u"Q:\\App\\Sys does not exist"},
      {ConnectionString(sys_u16_ + u"/plain.txt"), kFail, u"Invalid path or file name"},
      {u"Provider=VFPOLEDB.1;Data Source=" + sys_u16_ + u";Collating Sequence=GENERAL", kFail,
       u"Collating sequence GENERAL is not supported"},
  };
  for (const Case& c : cases) {
    Variant connection(automation::CreateObject(u"ADODB.Connection"));
    automation::ErrorInfo error =
        ErrorOf([&] { Call(connection, u"Open", {c.connection_string}); });
    EXPECT_EQ(error.code, c.code) << std::string(c.connection_string.begin(),
                                                 c.connection_string.end());
    EXPECT_NE(error.description.find(c.text), std::u16string::npos);
    // A failed Open must leave the connection closed.
    EXPECT_EQ(Get(connection, u"State").AsI4(), 0);
  }
}

// A closed connection refuses Execute, Close and setting CursorLocation to 1, each with its own
// ADO error. An open one refuses a second Open and a new ConnectionString, yet accepts
// CursorLocation 2.
TEST_F(ConnectionTest, RefusesWhatItsStateDoesNotAllow) {
  Variant closed(automation::CreateObject(u"ADODB.Connection"));
  EXPECT_EQ(ErrorOf([&] { Call(closed, u"Execute", {u"select * from sysvar"}); }).code,
            automation::FailureCodeOf(kAdoInvalidConnection));
  EXPECT_EQ(ErrorOf([&] { Call(closed, u"Close"); }).code,
            automation::FailureCodeOf(kAdoObjectClosed));
  EXPECT_EQ(ErrorOf([&] { Put(closed, u"CursorLocation", int32_t(1)); }).code,
            automation::FailureCodeOf(kAdoInvalidArgument));

  Variant open = Connect(sys_u16_);
  automation::ErrorInfo error = ErrorOf([&] { Call(open, u"Open"); });
  EXPECT_EQ(error.code, automation::FailureCodeOf(kAdoObjectOpen));
  EXPECT_EQ(error.source, u"ADODB.Connection");
  EXPECT_EQ(error.description, u"Operation is not allowed when the object is open.");
  EXPECT_EQ(ErrorOf([&] { Put(open, u"ConnectionString", u"x"); }).code,
            automation::FailureCodeOf(kAdoObjectOpen));
  EXPECT_EQ(ErrorOf([&] { Put(open, u"CursorLocation", int32_t(2)); }).code, 0);
}

// Statement errors carry the provider's own source name and a non-empty description. An empty text
// in a row matches any description, since find of an empty string returns 0 rather than npos.
TEST_F(ConnectionTest, StatementFailuresCarryTheProvidersCodesAndTexts) {
  Variant connection = Connect(sys_u16_);
  struct Case {
    std::u16string sql;
    int32_t code;
    std::u16string text;
  };
  const Case cases[] = {
      {u"select Value from NoSuch where name = 'x'", kFail, u"NoSuch.dbf does not exist"},
      {u"select Value frm SysVar", kBadCommand, u""},
      {u"select Value from SysVar where UPPER(name = 'x'", kBadCommand, u""},
      {u"select Missing from SysVar", kBadCommand, u"Missing"},
      {u"update SysVar set value = 1", kFail, u""},  // a number into a character field
  };
  for (const Case& c : cases) {
    automation::ErrorInfo error = ErrorOf([&] { Call(connection, u"Execute", {c.sql}); });
    EXPECT_EQ(error.code, c.code) << std::string(c.sql.begin(), c.sql.end());
    EXPECT_EQ(error.source, u"Microsoft OLE DB Provider for Visual FoxPro");
    EXPECT_FALSE(error.description.empty());
    EXPECT_NE(error.description.find(c.text), std::u16string::npos);
  }
  // The connection stays usable.
  EXPECT_EQ(Trimmed(SysVar(connection, u"SHUTDOWN")), u"1");
}

// Execute writes the affected count through a by-reference 16-bit argument. A select returns an
// open record set (State 1), other statements a closed one. The five names counted include NEW,
// inserted by an earlier row, beside the four stored entries.
TEST_F(ConnectionTest, ExecuteReportsTheRecordsAffected) {
  Variant connection = Connect(sys_u16_);
  struct Case {
    std::u16string sql;
    int32_t affected;
    int32_t state;  // of the record set returned
  };
  const Case cases[] = {
      {u"update SysVar set value = '0' where UPPER(name) = 'SHUTDOWN'", 1, 0},
      {u"update SysVar set value = '0' where name = 'NOPE'", 0, 0},
      {u"insert into SysVar (name, value) values ('NEW', 'x')", 1, 0},
      {u"select name from SysVar order by name", 5, 1},
      {u"select name from SysVar where name = 'NOPE'", 0, 1},
      {u"delete from SysVar where name = 'NEW'", 1, 0},
  };
  for (const Case& c : cases) {
    // Presetting -7 makes an unwritten count fail even for the rows that expect 0.
    Variant affected = int16_t(-7);  // a caller's 16-bit variable
    std::vector<Variant> args{c.sql, Variant::ByRef(affected), int32_t(-1)};
    Variant records = automation::Invoke(connection, u"Execute", automation::kMethod, args);
    EXPECT_EQ(automation::ToI2(affected), c.affected) << std::string(c.sql.begin(), c.sql.end());
    EXPECT_EQ(Get(records, u"State").AsI4(), c.state);
  }
  // The first update, which set SHUTDOWN to 0, is still in force after the later statements.
  EXPECT_EQ(Trimmed(SysVar(connection, u"SHUTDOWN")), u"0");
  // With adExecuteNoRecords there is no record set at all.
  Variant none =
      Call(connection, u"Execute", {u"select name from SysVar", Variant::Missing(), int32_t(0x80)});
  // The result is still typed as a dispatch variant, but it holds a null object.
  EXPECT_EQ(none.type(), VarType::kDispatch);
  EXPECT_FALSE(none.AsObject());
}

}  // namespace
}  // namespace vexa::ado
