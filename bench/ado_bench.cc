// Times the shared-table statements through ADO on a dmuser table of 10,000 rows: the
// heartbeat's UPDATE of one row and the on-line count's SELECT ... ORDER BY, each against
// reading the table file once. Each is timed as the statement alone on an open connection and
// as the whole member does it (open a connection, run, read the rows, close).
//
// Usage: ado_bench [ROWS] [REPEATS] [ONLINE]: ONLINE rows (default 100) carry a fresh stamp;
// then again with every row on line. Runs in a private platform home where it registers
// vexa_ado.so from its own folder. Prints the median of REPEATS runs of each.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dmuser_bench_table.h"
#include "automation/activation.h"
#include "automation/call.h"
#include "automation/conversion.h"

using vexa::automation::Call;
using vexa::automation::Get;
using vexa::automation::Put;
using vexa::automation::Variant;

namespace {

using vexa::bench::DmuserTable;
using vexa::bench::MakeTempFolder;
using vexa::bench::MedianMicros;

std::u16string U16(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

Variant Connect(const std::string& folder) {
  Variant connection(vexa::automation::CreateObject(u"ADODB.Connection"));
  Put(connection, u"ConnectionString",
      u"Provider=VFPOLEDB.1;Data Source=" + U16(folder) + u";Password=;Collating Sequence=MACHINE");
  Put(connection, u"CursorLocation", int32_t(3));
  Call(connection, u"Open", {u"", u"", u"", int32_t(-1)});
  return connection;
}

int32_t Execute(const Variant& connection, const std::u16string& sql, Variant* records) {
  Variant affected;
  std::vector<Variant> args{sql, Variant::ByRef(affected), int32_t(-1)};
  *records = vexa::automation::Invoke(connection, u"Execute", vexa::automation::kMethod, args);
  return vexa::automation::ToI4(affected);
}

// The on-line count as the member does it: every selected row's user read through Fields.
int CountDistinct(const Variant& records) {
  int count = 0;
  std::u16string previous;
  Call(records, u"MoveFirst");
  while (!Get(records, u"EOF").AsBool()) {
    std::u16string user =
        Get(Get(Get(records, u"Fields"), u"Item", {u"user"}), u"Value").AsString();
    if (count == 0 || user != previous) ++count;
    previous = user;
    Call(records, u"MoveNext");
  }
  return count;
}

void RunScenario(int rows, int online, int repeats) {
  DmuserTable table("vexa-ado-bench-XXXXXX", rows, online);
  const std::string& folder = table.folder();
  size_t file_size = table.file_size();
  double read_once = table.ReadOnceMicros(repeats);

  std::u16string update = U16(table.UpdateStatement());
  std::u16string select = U16(table.SelectStatement());
  Variant connection = Connect(folder);
  Variant records;
  double update_alone = MedianMicros(repeats, [&] {
    if (Execute(connection, update, &records) != 1) std::abort();
  });
  double update_member = MedianMicros(repeats, [&] {
    Variant own = Connect(folder);
    if (Execute(own, update, &records) != 1) std::abort();
    Call(own, u"Close");
  });
  int32_t selected = 0;
  double select_alone =
      MedianMicros(repeats, [&] { selected = Execute(connection, select, &records); });
  int distinct = 0;
  double select_member = MedianMicros(repeats, [&] {
    Variant own = Connect(folder);
    if (Execute(own, select, &records) > 0) distinct = CountDistinct(records);
    Call(own, u"Close");
  });
  Call(connection, u"Close");

  std::printf("dmuser: %d rows (%zu bytes), %d of them on line\n", rows, file_size, online);
  std::printf("  read the file once:                 %9.1f us\n", read_once);
  auto line = [&](const char* what, double us) {
    std::printf("  %-35s%9.1f us  (%.2fx the read)\n", what, us, us / read_once);
  };
  line("UPDATE of one row, statement:", update_alone);
  line("UPDATE of one row, open+run+close:", update_member);
  line("SELECT ... ORDER BY, statement:", select_alone);
  line("SELECT ... ORDER BY, whole count:", select_member);
  std::printf("  (%d rows selected, %d distinct users)\n", selected, distinct);
}

// A private platform home with the data-access objects registered from this program's folder.
void RegisterAdo(const char* argv0) {
  std::string home = MakeTempFolder("vexa-ado-bench-home-XXXXXX");
  setenv("VEXA_HOME", home.c_str(), 1);
  std::string bin = std::filesystem::canonical(std::filesystem::path(argv0)).parent_path();
  std::string command = "'" + bin + "/regsvr32' /s '" + bin + "/vexa_ado.so'";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "ado_bench: cannot register %s/vexa_ado.so\n", bin.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 100;
  int online = argc > 3 ? std::atoi(argv[3]) : 100;
  if (rows < 2 || repeats < 1 || online < 2 || online > rows) {
    std::fprintf(stderr, "usage: ado_bench [ROWS] [REPEATS] [ONLINE]\n");
    return 2;
  }
  RegisterAdo(argv[0]);
  RunScenario(rows, online, repeats);
  if (online != rows) RunScenario(rows, rows, repeats);  // every row on line: the worst case
  std::filesystem::remove_all(std::getenv("VEXA_HOME"));
  return 0;
}
