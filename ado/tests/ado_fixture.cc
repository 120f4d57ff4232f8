/*
 * Prepares each ADO test. It registers the server library silently with regsvr32 and builds the
 * Sys folder with a SysVar table. It also offers helpers that open connections by connection
 * string and capture the errors calls raise.
 */
#include "ado_fixture.h"

#include <unistd.h>

#include "ado/ado_library.h"

namespace vexa::ado {

using automation::Variant;
using foxtable::Value;

void AdoTest::SetUp() {
  testing::ProgramRun run = testing::RunProgram(
      {testing::BinDir() + "/regsvr32", "/s", testing::BinDir() + "/" + kAdoServerFileName});
  // Registration must succeed before objects can be created by identifier; its error output is
  // shown if it fails.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  sys_ = data_.MakeFolder("Sys");
  sys_u16_ = U16(sys_);
  foxtable::Database tables = Tables();
  tables.Execute("CREATE TABLE SysVar FREE (name C(20), value C(60) NULL)");
  const std::pair<const char*, Value> rows[] = {
      {"M_VEXA_VER", Value::Utf8("10.0")},
      {"shutdown", Value::Utf8(" 1 ")},
      {"SHUTDOWN_OLD", Value::Utf8("0")},
      {"NULLVAL", Value::Null()},
  };
  for (const auto& [name, value] : rows) {
    // The rows go in with bound values, so the null and the padded " 1 " are stored exactly as
    // given.
    tables.Execute("insert into sysvar values (?, ?)", {Value::Utf8(name), value});
  }
}

void AdoTest::TearDown() {
  // Releases the server libraries no longer in use after each test.
  automation::FreeUnusedLibraries();
}

foxtable::Database AdoTest::Tables() const {
  // The tables are opened with code page 1252.
  return foxtable::Database(sys_, 1252);
}

std::u16string AdoTest::ConnectionString(const std::u16string& data_source) {
  return u"Provider=VFPOLEDB.1;Data Source=" + data_source +
         u";Password=;Collating Sequence=MACHINE";
}

Variant AdoTest::Connect(const std::u16string& data_source, int32_t cursor_location) {
  Variant connection(automation::CreateObject(u"ADODB.Connection"));
  automation::Put(connection, u"ConnectionString", ConnectionString(data_source));
  automation::Put(connection, u"CursorLocation", cursor_location);
  automation::Call(connection, u"Open", {u"", u"", u"", int32_t(-1)});
  return connection;
}

automation::ErrorInfo AdoTest::ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const automation::AutomationError& error) {
    return error.info();
  }
  return {};
}

}  // namespace vexa::ado
