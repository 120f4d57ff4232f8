// Recording programs in place of the installers that InstallFont starts.
#pragma once

#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace vexa::runtime {

// A folder of recording programs named rundll32.exe, rundll.exe, regsvr32 and regedit, found
// first by name while the object lives (VEXA_BIN_DIR points at it); each run appends
// "name|arg|arg..." to a log.
class RecordingPrograms {
 public:
  RecordingPrograms();
  ~RecordingPrograms();

  // The runs recorded once `count` have arrived (the programs run on their own), sorted.
  std::vector<std::string> Runs(size_t count) const;

 private:
  std::vector<std::string> Lines() const;

  testing::TempFolder folder_;
  std::string log_;
  std::string previous_bin_;
};

}  // namespace vexa::runtime
