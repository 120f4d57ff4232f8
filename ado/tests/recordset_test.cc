// ADODB.Recordset, Fields and Field: reading the rows a statement selected.
#include <cmath>

#include "ado_fixture.h"
#include "automation/conversion.h"
#include "ado/ado_errors.h"

namespace vexa::ado {
namespace {

using automation::Call;
using automation::Get;
using automation::Variant;
using automation::VarType;
using foxtable::Value;

// Runs sql with Missing for the records-affected argument and returns the record set Execute
// produces.
Variant Execute(const Variant& connection, const std::u16string& sql) {
  return Call(connection, u"Execute", {sql, Variant::Missing(), int32_t(-1)});
}

// Looks a field up through the Fields collection's Item, by name or by ordinal as index holds.
Variant FieldOf(const Variant& records, const Variant& index) {
  return Get(Get(records, u"Fields"), u"Item", {index});
}

class RecordsetTest : public AdoTest {};

// RecordCount here is the real row count, 4, unlike the server-side cursor in a later test. Each
// row is read by an upper-case name and by a 16-bit ordinal, which must agree, and then again
// through default members alone.
TEST_F(RecordsetTest, WalksTheRowsInOrderByNameOrdinalAndDefaultMembers) {
  Variant connection = Connect(sys_u16_);
  Variant records = Execute(connection, u"select name, value from SysVar order by name");
  EXPECT_EQ(Get(records, u"RecordCount").AsI4(), 4);
  EXPECT_EQ(Get(Get(records, u"Fields"), u"Count").AsI4(), 2);
  // Ordinals start at 0, so ordinal 1 is the second selected column, value.
  EXPECT_EQ(Get(FieldOf(records, int32_t(1)), u"Name").AsString(), u"value");
  EXPECT_FALSE(Get(records, u"BOF").AsBool());
  std::vector<std::u16string> names;
  Call(records, u"MoveFirst");
  while (!Get(records, u"EOF").AsBool()) {
    Variant by_name = Get(FieldOf(records, u"NAME"), u"Value");
    Variant by_ordinal = Get(FieldOf(records, int16_t(0)), u"Value");
    EXPECT_TRUE(automation::Identical(by_name, by_ordinal));
    // The record set's default member is Fields, the default member of Fields is Item and
    // that of Field is Value.
    Variant fields = records.AsObject()->Invoke(automation::kDispIdValue, automation::kGet, {});
    std::vector<Variant> index{u"name"};
    Variant field = fields.AsObject()->Invoke(automation::kDispIdValue, automation::kGet, index);
    EXPECT_TRUE(automation::Identical(automation::ValueOf(field), by_name));
    // Names are stored padded with blanks, so only the part before the first blank is compared.
    names.push_back(by_name.AsString().substr(0, by_name.AsString().find(u' ')));
    Call(records, u"MoveNext");
  }
  // Upper-case letters sort before lower-case ones, so the entry stored as shutdown comes after
  // SHUTDOWN_OLD.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"M_VEXA_VER", u"NULLVAL", u"SHUTDOWN_OLD",
                                                u"shutdown"}));  // by byte value
  // A Field reads the current record whenever its value is read.
  Call(records, u"MoveFirst");
  Variant name = FieldOf(records, u"name");
  Call(records, u"MoveNext");
  // name was taken on the first row, M_VEXA_VER, yet after MoveNext it reads the second row's
  // name.
  EXPECT_EQ(Get(name, u"Value").AsString().substr(0, 7), u"NULLVAL");
}

// An empty result has BOF and EOF both true and RecordCount 0. Reading a field's value, MoveFirst
// and MoveNext all raise the same no-current-record code; the moves are compared by code only.
TEST_F(RecordsetTest, AMissingEntryFailsWithTheNoCurrentRecordError) {
  Variant connection = Connect(sys_u16_);
  Variant records =
      Execute(connection, u"select Value from SysVar where UPPER(name) = 'NO_SUCH_ENTRY'");
  EXPECT_TRUE(Get(records, u"EOF").AsBool());
  EXPECT_TRUE(Get(records, u"BOF").AsBool());
  EXPECT_EQ(Get(records, u"RecordCount").AsI4(), 0);
  Variant field = FieldOf(records, u"Value");  // the field exists; its value does not
  automation::ErrorInfo error = ErrorOf([&] { Get(field, u"Value"); });
  EXPECT_EQ(error.code, static_cast<int32_t>(0x800A0BCD));
  EXPECT_EQ(error.description,
            u"Either BOF or EOF is True, or the current record has been deleted. Requested "
            u"operation requires a current record.");
  EXPECT_EQ(error.source, u"ADODB.Field");
  EXPECT_EQ(ErrorOf([&] { Call(records, u"MoveFirst"); }).code, error.code);
  EXPECT_EQ(ErrorOf([&] { Call(records, u"MoveNext"); }).code, error.code);

  // Past the last row too.
  records = Execute(connection, u"select Value from SysVar where UPPER(name) = 'M_VEXA_VER'");
  // With one row, MoveNext sets EOF while BOF stays false. A further MoveNext or a field read then
  // fails as on an empty result.
  Call(records, u"MoveNext");
  EXPECT_TRUE(Get(records, u"EOF").AsBool());
  EXPECT_FALSE(Get(records, u"BOF").AsBool());
  EXPECT_EQ(ErrorOf([&] { Call(records, u"MoveNext"); }).code, error.code);
  EXPECT_EQ(ErrorOf([&] { Get(FieldOf(records, u"Value"), u"Value"); }).code, error.code);
}

TEST_F(RecordsetTest, ANullValueIsANullVariant) {
  Variant connection = Connect(sys_u16_);
  Variant records = Execute(connection, u"select Value from SysVar where UPPER(name) = 'NULLVAL'");
  EXPECT_TRUE(Get(FieldOf(records, u"Value"), u"Value").IsNull());
}

TEST_F(RecordsetTest, UnknownFieldsAndClosedRecordSetsAreRefused) {
  // Connect's second argument sets the cursor location, here 2, the value a new connection starts
  // with.
  Variant connection = Connect(sys_u16_, 2);
  Variant records = Execute(connection, u"select name from SysVar");
  EXPECT_EQ(Get(records, u"RecordCount").AsI4(), -1);  // a server-side cursor does not count
  // Only name was selected, so the name value, ordinal 1 and a negative ordinal are all not found.
  for (const Variant& index : {Variant(u"value"), Variant(int32_t(1)), Variant(int32_t(-1))}) {
    EXPECT_EQ(ErrorOf([&] { FieldOf(records, index); }).code,
              automation::FailureCodeOf(kAdoItemNotFound));
  }
  // A Field taken before Close fails afterwards with the closed-object code, like the record set's
  // own members and a second Close.
  Variant field = FieldOf(records, u"name");
  Call(records, u"Close");
  EXPECT_EQ(Get(records, u"State").AsI4(), 0);
  const int32_t closed = automation::FailureCodeOf(kAdoObjectClosed);
  EXPECT_EQ(ErrorOf([&] { Get(records, u"EOF"); }).code, closed);
  EXPECT_EQ(ErrorOf([&] { Get(records, u"Fields"); }).code, closed);
  EXPECT_EQ(ErrorOf([&] { Get(field, u"Value"); }).code, closed);
  EXPECT_EQ(ErrorOf([&] { Call(records, u"Close"); }).code, closed);

  // Closing the connection closes the record sets it made.
  records = Execute(connection, u"select name from SysVar");
  Call(connection, u"Close");
  EXPECT_EQ(Get(records, u"State").AsI4(), 0);
  EXPECT_EQ(ErrorOf([&] { Call(records, u"MoveFirst"); }).code, closed);
}

// The record set keeps the rows it read when Execute ran. An update made through the table engine
// afterwards shows only after the statement runs again.
TEST_F(RecordsetTest, HoldsTheRowsAsTheyWereWhenTheStatementRan) {
  Variant connection = Connect(sys_u16_);
  Variant records = Execute(connection, u"select value from SysVar where name = 'M_VEXA_VER'");
  Tables().Execute("update sysvar set value = '11.0' where name = 'M_VEXA_VER'");
  EXPECT_EQ(Get(FieldOf(records, u"value"), u"Value").AsString().substr(0, 4), u"10.0");
  records = Execute(connection, u"select value from SysVar where name = 'M_VEXA_VER'");
  EXPECT_EQ(Get(FieldOf(records, u"value"), u"Value").AsString().substr(0, 4), u"11.0");
}

// A Recordset created on its own starts closed and cannot Open without a connection, and opening
// it twice raises the object-open code. After Close it reopens from a connection string with a
// connection of its own, and with CursorLocation 3 it counts its one row.
TEST_F(RecordsetTest, ANewRecordsetOpensAStatementOnAConnection) {
  Variant connection = Connect(sys_u16_);
  const std::u16string sql = u"select value from SysVar where name = 'M_VEXA_VER'";
  Variant records(automation::CreateObject(u"ADODB.Recordset"));
  EXPECT_EQ(Get(records, u"State").AsI4(), 0);
  EXPECT_EQ(ErrorOf([&] { Call(records, u"Open", {sql}); }).code,
            automation::FailureCodeOf(kAdoInvalidConnection));
  Call(records, u"Open", {sql, connection});
  EXPECT_EQ(Get(records, u"State").AsI4(), 1);
  EXPECT_EQ(ErrorOf([&] {
              Call(records, u"Open", {sql, connection});
            }).code,
            automation::FailureCodeOf(kAdoObjectOpen));
  Call(records, u"Close");
  automation::Put(records, u"CursorLocation", int32_t(3));
  Call(records, u"Open", {sql, ConnectionString(sys_u16_)});  // a connection of its own
  EXPECT_EQ(Get(records, u"RecordCount").AsI4(), 1);
  EXPECT_EQ(Get(FieldOf(records, u"value"), u"Value").AsString().substr(0, 4), u"10.0");
}

// Builds a free table with one column of each field type, fills one full row and one with only c,
// and checks the variant each type becomes.
TEST_F(RecordsetTest, GivesEachFieldTypeItsVariantType) {
  foxtable::Database tables = Tables();
  tables.Execute(
      "CREATE TABLE kinds FREE (c C(5), n N(8,2), k N(10), i I, y Y, d D, t T, l L, b B, "
      "m M, e D NULL)");
  // The date-time's 36000000 ms is 10 hours, which reads back as 10/24 of a day added to day
  // 46365.
  tables.Execute(
      "insert into kinds values ('ab', 12.5, 494520, -7, ?, ?, ?, .T., 0.25, 'memo text', NULL)",
      {Value::Currency(123456), Value::Date(foxtable::JulianDay(2026, 12, 9)),
       Value::DateTime(foxtable::JulianDay(2026, 12, 9), 36000000)});
  tables.Execute("insert into kinds (c) values ('z')");  // an empty date
  Variant connection = Connect(sys_u16_);
  Variant records = Execute(connection, u"select * from kinds order by c");
  auto value = [&](const char16_t* name) { return Get(FieldOf(records, name), u"Value"); };
  // Character fields keep their padding: 'ab' in C(5) reads as ab plus three blanks.
  EXPECT_EQ(value(u"c").AsString(), u"ab   ");
  EXPECT_EQ(value(u"n").AsR8(), 12.5);
  // N(10) has no decimals but still reads as a double, not a 32-bit integer.
  EXPECT_EQ(value(u"k").AsR8(), 494520);
  EXPECT_EQ(value(u"i").AsI4(), -7);
  EXPECT_EQ(value(u"y").AsCurrency().scaled, 123456);
  EXPECT_EQ(value(u"d").AsDate().days, 46365);  // 2026-12-09
  EXPECT_EQ(value(u"t").AsDate().days, 46365 + 10.0 / 24);
  EXPECT_TRUE(value(u"l").AsBool());
  EXPECT_EQ(value(u"b").AsR8(), 0.25);
  EXPECT_EQ(value(u"m").AsString(), u"memo text");
  EXPECT_TRUE(value(u"e").IsNull());
  // The second row, 'z', never set d, and it reads as day 0 rather than as Null.
  Call(records, u"MoveNext");
  EXPECT_EQ(value(u"d").AsDate().days, 0);  // an empty date is day 0
}

}  // namespace
}  // namespace vexa::ado
