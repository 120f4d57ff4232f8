/*
 * Builds a throwaway dmuser table for the benchmarks and supplies their timing helper. The
 * constructor makes a fresh temporary folder, creates the table from the shared schema and inserts
 * the rows through foxtable::Database. The destructor removes the folder with everything in it.
 * ReadOnceMicros times a raw read of dmuser.dbf through MedianMicros as a baseline.
 * UpdateStatement and SelectStatement rebuild the same Identity strings the rows were inserted
 * with, so their conditions hit known rows.
 */
#include "dmuser_bench_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "foxtable/database.h"
#include "runtime/system/shared_table_schemas.h"

namespace vexa::bench {
namespace {

using foxtable::Value;

// Row i gets a distinct identity. For example, row 3 gets "ACC-PC10003 # user".
std::string Identity(int i) {
  return "ACC-PC" + std::to_string(10000 + i) + " # user";
}

}  // namespace

double MedianMicros(int repeats, const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  // With an even count this takes the upper of the two middle times; for example, 4 sorted runs
  // give index 2. The caller must pass repeats of at least 1, since times[0] is read otherwise.
  return times[times.size() / 2];
}

std::string MakeTempFolder(const char* pattern) {
  std::string folder = std::filesystem::temp_directory_path() / pattern;
  // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own writable buffer
  // is passed.
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  return folder;
}

DmuserTable::DmuserTable(const char* name_pattern, int rows, int online)
    : folder_(MakeTempFolder(name_pattern)), online_(online) {
  foxtable::Database db(folder_, 1252);
  db.Execute(runtime::kDmuserSchema);
  for (int i = 0; i < rows; ++i) {
    // The first `online` rows get one of 8 timei values starting at 494513, cycling with i % 8.
    // Every other row gets the lower 400000, so only the first rows pass the SELECT's timei
    // filter. The last value, session, is the row index.
    db.Execute("insert into dmuser values (?, 1, '09/12/2026', ?, ?)",
               {Value::Utf8(Identity(i)), Value::Integer(i < online ? 494513 + i % 8 : 400000),
                Value::Integer(i)});
  }
}

DmuserTable::~DmuserTable() {
  std::filesystem::remove_all(folder_);
}

size_t DmuserTable::file_size() const {
  return std::filesystem::file_size(folder_ + "/dmuser.dbf");
}

double DmuserTable::ReadOnceMicros(int repeats) const {
  std::string path = folder_ + "/dmuser.dbf";
  size_t size = file_size();
  return MedianMicros(repeats, [&] {
    int fd = open(path.c_str(), O_RDONLY);
    std::string bytes(size, '\0');
    if (pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size())) std::abort();
    close(fd);
  });
}

std::string DmuserTable::UpdateStatement() const {
  // online_ / 2 is always below online_, so the target row carries a fresh stamp. For example,
  // online 100 picks row 50, whose session is 50.
  int target = online_ / 2;
  return "Update dmuser set datei='09/12/2026' , timei=494520 where user='" + Identity(target) +
         "' and session=" + std::to_string(target) + " and timei >=494513";
}

std::string DmuserTable::SelectStatement() const {
  return "select user from dmuser where trim(user) <> '" + Identity(0) +
         "' and on_line=1 and timei >= 494513 order by user";
}

}  // namespace vexa::bench
