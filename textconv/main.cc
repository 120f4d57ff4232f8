// textconv: converts one text file from TCVN3 to UTF-8. Started as
//   textconv INPUT OUTPUT
// it writes nothing else, shows nothing and always exits with status 0; the output file is
// the only trace of success.
#include "platform/process/current_process.h"
#include "textconv/command_line.h"
#include "textconv/convert_file.h"

int main(int argc, char** argv) {
  // A file-size limit must fail the write, so that the new file is removed.
  vexa::platform::FailWritesPastFileSizeLimit();
  using namespace vexa::textconv;
  try {
    EncodingRegistry registry;
    std::optional<FileNames> names = SplitArgumentText(BuildArgumentText(argc, argv));
    if (names) {
      ConvertFile(registry, kTcvn3Id, kUtf8Id, names->input.c_str(), names->output.c_str());
    }
  } catch (...) {
    // Nothing to report: the output file was not replaced.
  }
  return 0;
}
