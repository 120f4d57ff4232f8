// Times the free-table engine on a dmuser table of 10,000 rows: the heartbeat's UPDATE of one
// row and the on-line count's SELECT ... ORDER BY, each against reading the table file once.
//
// Usage: foxtable_bench [ROWS] [REPEATS] [ONLINE]: ONLINE rows (default 100) carry a fresh stamp,
// the others are older than the on-line window; then again with every row on line. Prints the
// median of REPEATS runs of each.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dmuser_bench_table.h"
#include "foxtable/database.h"

using vexa::foxtable::Database;

namespace {

using vexa::bench::DmuserTable;
using vexa::bench::MedianMicros;

// Builds the table with `online` rows stamped within the on-line window and times the three.
void RunScenario(int rows, int online, int repeats) {
  DmuserTable table("vexa-foxtable-bench-XXXXXX", rows, online);
  Database db(table.folder(), 1252);
  size_t file_size = table.file_size();
  double read_once = table.ReadOnceMicros(repeats);

  std::string update = table.UpdateStatement();
  double update_time = MedianMicros(repeats, [&] {
    if (db.Execute(update).records_affected != 1) std::abort();
  });

  std::string select = table.SelectStatement();
  int64_t selected = 0;
  double select_time =
      MedianMicros(repeats, [&] { selected = db.Execute(select).records_affected; });

  std::printf("dmuser: %d rows (%zu bytes), %d of them on line\n", rows, file_size, online);
  std::printf("  read the file once:      %9.1f us\n", read_once);
  std::printf("  UPDATE of one row:       %9.1f us  (%.2fx the read)\n", update_time,
              update_time / read_once);
  std::printf("  SELECT ... ORDER BY:     %9.1f us  (%.2fx the read), %lld rows\n", select_time,
              select_time / read_once, static_cast<long long>(selected));
}

}  // namespace

int main(int argc, char** argv) {
  int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 200;
  int online = argc > 3 ? std::atoi(argv[3]) : 100;
  if (rows < 2 || repeats < 1 || online < 2 || online > rows) {
    std::fprintf(stderr, "usage: foxtable_bench [ROWS] [REPEATS] [ONLINE]\n");
    return 2;
  }
  RunScenario(rows, online, repeats);
  if (online != rows) RunScenario(rows, rows, repeats);  // every row on line: the worst case
  return 0;
}
