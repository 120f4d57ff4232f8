/*
 * Fills a temporary folder with one shell script under four installer names, each appending its
 * own name and arguments joined by '|' to runs.log. VEXA_BIN_DIR points at that folder while the
 * object lives, and is set back to its earlier value on destruction.
 */
#include "recording_programs.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace vexa::runtime {

RecordingPrograms::RecordingPrograms() : log_(folder_.path() + "/runs.log") {
  const std::string script =
      "#!/bin/sh\nline=$(basename \"$0\")\nfor a; do line=\"$line|$a\"; done\n"
      "printf '%s\\n' \"$line\" >> '" +
      log_ + "'\n";
  for (const char* name : {"rundll32.exe", "rundll.exe", "regsvr32", "regedit"}) {
    folder_.WriteFile(name, script, /*executable=*/true);
  }
  const char* bin = getenv("VEXA_BIN_DIR");
  previous_bin_ = bin ? bin : "";
  setenv("VEXA_BIN_DIR", folder_.path().c_str(), 1);
}

RecordingPrograms::~RecordingPrograms() {
  setenv("VEXA_BIN_DIR", previous_bin_.c_str(), 1);
}

std::vector<std::string> RecordingPrograms::Runs(size_t count) const {
  std::vector<std::string> lines;
  // Polls the log up to 500 times, 10 ms apart, because the programs run on their own. After about
  // five seconds it returns whatever has arrived, sorted, since the runs may finish in any order.
  for (int i = 0; i < 500; ++i) {
    lines = Lines();
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> RecordingPrograms::Lines() const {
  std::ifstream in(log_);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace vexa::runtime
