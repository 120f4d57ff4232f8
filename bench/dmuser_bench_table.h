// What the two shared-table benchmarks share: a dmuser table of many rows in a temporary
// folder, the heartbeat's UPDATE and the on-line count's SELECT over it, the time of reading
// the table file once, and the median timer.
#pragma once

#include <functional>
#include <string>

namespace vexa::bench {

// The median of `repeats` runs of `run`, in microseconds.
double MedianMicros(int repeats, const std::function<void()>& run);

// A new folder under the temporary folder; `pattern` ends in XXXXXX.
std::string MakeTempFolder(const char* pattern);

// A temporary folder holding dmuser with `rows` rows, of which the first `online` carry a
// stamp within the on-line window of 494520; removed with the object.
class DmuserTable {
 public:
  DmuserTable(const char* name_pattern, int rows, int online);
  ~DmuserTable();
  DmuserTable(const DmuserTable&) = delete;
  DmuserTable& operator=(const DmuserTable&) = delete;

  const std::string& folder() const { return folder_; }
  size_t file_size() const;
  // The median time of reading dmuser.dbf once.
  double ReadOnceMicros(int repeats) const;

  // The periodic refresh of one on-line row (changes exactly one row).
  std::string UpdateStatement() const;
  // The on-line count's statement for the workstation of row 0.
  std::string SelectStatement() const;

 private:
  std::string folder_;
  int online_;
};

}  // namespace vexa::bench
