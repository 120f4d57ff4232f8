// Times the free-table engine on a dmuser table of 10,000 rows: the heartbeat's UPDATE of one
// row and the on-line count's SELECT ... ORDER BY, each against reading the table file once.
//
// Usage: foxtable_bench [ROWS] [REPEATS] [ONLINE]: ONLINE rows (default 100) carry a fresh stamp,
// the others are older than the on-line window; then again with every row on line. Prints the
// median of REPEATS runs of each.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/foxtable/database.h"

using vexa::foxtable::Database;
using vexa::foxtable::Value;

namespace {

double MedianMicros(int repeats, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string Identity(int i) {
  return "ACC-PC" + std::to_string(10000 + i) + " # user";
}

// Builds the table with `online` rows stamped within the on-line window and times the three.
void RunScenario(int rows, int online, int repeats) {
  std::string folder = std::filesystem::temp_directory_path() / "vexa-foxtable-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  Database db(folder, 1252);
  db.Execute(
      "CREATE TABLE dmuser FREE (user C(40), on_line N(1), datei C(10), timei N(10), "
      "session N(10))");
  for (int i = 0; i < rows; ++i) {
    db.Execute("insert into dmuser values (?, 1, '09/12/2026', ?, ?)",
               {Value::Utf8(Identity(i)), Value::Integer(i < online ? 494513 + i % 8 : 400000),
                Value::Integer(i)});
  }
  std::string path = folder + "/dmuser.dbf";
  size_t file_size = std::filesystem::file_size(path);

  double read_once = MedianMicros(repeats, [&] {
    int fd = open(path.c_str(), O_RDONLY);
    std::string bytes(file_size, '\0');
    if (pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) std::abort();
    close(fd);
  });

  int target = online / 2;
  std::string update = "Update dmuser set datei='09/12/2026' , timei=494520 where user='" +
                       Identity(target) + "' and session=" + std::to_string(target) +
                       " and timei >=494513";
  double update_time = MedianMicros(repeats, [&] {
    if (db.Execute(update).records_affected != 1) std::abort();
  });

  std::string select = "select user from dmuser where trim(user) <> '" + Identity(0) +
                       "' and on_line=1 and timei >= 494513 order by user";
  int64_t selected = 0;
  double select_time =
      MedianMicros(repeats, [&] { selected = db.Execute(select).records_affected; });

  std::printf("dmuser: %d rows (%zu bytes), %d of them on line\n", rows, file_size, online);
  std::printf("  read the file once:      %9.1f us\n", read_once);
  std::printf("  UPDATE of one row:       %9.1f us  (%.2fx the read)\n", update_time,
              update_time / read_once);
  std::printf("  SELECT ... ORDER BY:     %9.1f us  (%.2fx the read), %lld rows\n", select_time,
              select_time / read_once, static_cast<long long>(selected));
  std::filesystem::remove_all(folder);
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
