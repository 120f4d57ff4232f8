// encconv: converts a text file between any two encodings of the conversion engine.
// See EncconvHelp() for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/process/current_process.h"
#include "textconv/convert_file.h"
#include "textconv/encconv_options.h"

namespace {

using namespace vexa::textconv;

// Exit status for a command line that does not parse; every other non-zero status is the
// ConvertResult that main returns as it is.
constexpr int kUsageError = 1;

// Builds the message for a failed conversion, naming the standard streams when no path was given;
// any result not listed here is reported as an unknown encoding.
std::string Describe(ConvertResult result, const EncconvCommand& command) {
  std::string input = command.input_path.value_or("standard input");
  std::string output = command.output_path.value_or("standard output");
  switch (result) {
    case kInputOpenFailed:
      return "cannot open '" + input + "' for reading";
    case kTempFileFailed:
      return "cannot write a new file for '" + output + "' or put it in place";
    case kWriteFailed:
      // With a named OUT the message says the old file is unchanged; on standard output it calls
      // the output incomplete.
      return "writing " + output + " failed; " +
             (command.output_path ? "the old file is unchanged" : "the output is incomplete");
    default:
      return "unknown encoding";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit must fail the write, so that the new file is removed.
  vexa::platform::FailWritesPastFileSizeLimit();
  // Skips argv[0], the program name.
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  std::optional<EncconvCommand> command = ParseEncconvArguments(arguments, error);
  if (!command) {
    std::fprintf(stderr, "encconv: %s\n", error.c_str());
    return kUsageError;
  }
  if (command->action == EncconvCommand::Action::kHelp) {
    std::fputs(EncconvHelp().c_str(), stdout);
    return 0;
  }
  if (command->action == EncconvCommand::Action::kList) {
    std::fputs(EncconvList().c_str(), stdout);
    return 0;
  }
  // Encodings are created inside the registry, so the options are copied in before ConvertFile
  // runs.
  EncodingRegistry registry;
  registry.options() = command->options;
  ConvertResult result =
      ConvertFile(registry, command->input_id, command->output_id,
                  command->input_path ? command->input_path->c_str() : nullptr,
                  command->output_path ? command->output_path->c_str() : nullptr);
  if (result != kConvertOk) {
    std::fprintf(stderr, "encconv: %s\n", Describe(result, *command).c_str());
  }
  // The result's value is the exit status, as listed in EncconvHelp.
  return result;
}
