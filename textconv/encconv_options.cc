/*
 * Turns the encconv arguments into an EncconvCommand, maps encoding names to ids and builds the
 * help and list texts. ParseEncconvArguments walks the arguments once. Options set flags or,
 * through TakeEncoding and EncodingIdByName, the two encoding ids. Other arguments are collected
 * as file operands. Help and list stop the walk at once; otherwise the flags, ids and file count
 * are checked after the loop. EncodingIdByName and EncconvList both read the EncodingNames table,
 * so --list prints exactly the names -f and -t accept.
 */
#include "textconv/encconv_options.h"

#include "platform/text/ascii.h"
#include "textconv/engine/encoding_registry.h"

namespace vexa::textconv {
namespace {

// Reads the encoding name that follows option `option` at `arguments[i]`.
bool TakeEncoding(const std::vector<std::string>& arguments, size_t& i, int& id,
                  std::string& error) {
  // Taken before i moves on, so the error message names the option, not its value.
  const std::string& option = arguments[i];
  if (i + 1 >= arguments.size()) {
    error = option + " needs an encoding name";
    return false;
  }
  // Advancing i here consumes the name, so the caller's loop does not read it again as a file or
  // option.
  const std::string& name = arguments[++i];
  std::optional<int> found = EncodingIdByName(name);
  if (!found) {
    error = "unknown encoding '" + name + "' (encconv --list shows the names)";
    return false;
  }
  id = *found;
  return true;
}

}  // namespace

// A linear, case-insensitive search in table order, so "utf-8" finds the "UTF-8" entry; if no
// entry matches, the result is nullopt.
std::optional<int> EncodingIdByName(std::string_view name) {
  for (const EncodingName& entry : EncodingNames) {
    if (platform::EqualsIgnoreCase(entry.name, name)) return entry.id;
  }
  return std::nullopt;
}

std::optional<EncconvCommand> ParseEncconvArguments(const std::vector<std::string>& arguments,
                                                    std::string& error) {
  EncconvCommand command;
  std::vector<std::string> files;
  // After "--" every argument is a file, so "-- -x" takes "-x" as IN.
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Empty arguments, arguments not starting with '-', and a lone "-" are file operands.
    if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
      files.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "-h" || argument == "--help") {
      // Returns before later arguments are checked, so "--help --bogus" prints help, while
      // "--bogus --help" fails on "--bogus" first.
      command.action = EncconvCommand::Action::kHelp;
      return command;
    } else if (argument == "--list") {
      command.action = EncconvCommand::Action::kList;
      return command;
    } else if (argument == "-f" || argument == "--from") {
      // A repeated -f or -t simply overwrites the id, so the last one given counts.
      if (!TakeEncoding(arguments, i, command.input_id, error)) return std::nullopt;
    } else if (argument == "-t" || argument == "--to") {
      if (!TakeEncoding(arguments, i, command.output_id, error)) return std::nullopt;
    } else if (argument == "--upper") {
      command.options.upperCase = true;
    } else if (argument == "--lower") {
      command.options.lowerCase = true;
    } else if (argument == "--strip") {
      command.options.stripMarks = true;
    } else if (argument == "--no-escapes") {
      command.options.suppressEscapes = true;
    } else if (argument == "--no-addresses") {
      command.options.keepAddresses = false;
    } else {
      error = "unknown option '" + argument + "' (encconv --help explains the options)";
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order of --upper and --lower on the line does not matter.
  if (command.options.upperCase && command.options.lowerCase) {
    error = "--upper and --lower exclude each other";
    return std::nullopt;
  }
  // A negative id means -f or -t was never given.
  if (command.input_id < 0 || command.output_id < 0) {
    error = "both -f FROM and -t TO are needed (encconv --help)";
    return std::nullopt;
  }
  if (files.size() > 2) {
    error = "at most two files, IN and OUT, are taken";
    return std::nullopt;
  }
  // "-" stands for the standard stream.
  if (files.size() >= 1 && files[0] != "-") command.input_path = files[0];
  if (files.size() == 2 && files[1] != "-") command.output_path = files[1];
  return command;
}

// The exit-status table here must match kUsageError and the ConvertResult values that main
// returns.
std::string EncconvHelp() {
  return R"(Usage: encconv -f FROM -t TO [options] [IN [OUT]]
       encconv --list
       encconv --help

Converts a text file between two Vietnamese encodings. IN defaults to the standard input and
OUT to the standard output ("-" names them as well). A named OUT is replaced only after the
whole conversion has succeeded; until then the old file stays as it was, so IN and OUT may be
the same file.

Options:
  -f, --from NAME    encoding of the input (names are not case-sensitive; see --list)
  -t, --to NAME      encoding of the output
  --upper            turn Vietnamese letters into capitals
  --lower            turn Vietnamese letters into small letters
  --strip            remove all marks from Vietnamese letters (a for ậ, D for Đ)
  --no-escapes       VIQR output: write no backslash before mark characters
  --no-addresses     VIQR input: compose marks inside web and mail addresses too
  --list             print the encoding names with their ids
  -h, --help         print this text

Characters the output encoding cannot represent become "#" (or '"' and "." for quotation
marks and the ellipsis). UNICODE output starts with the byte-order mark FF FE.

Exit status:
  0  converted
  1  bad command line
  2  unknown encoding
  3  the input cannot be opened
  4  the new output file cannot be made or put in place
  5  writing the output failed
)";
}

// One "NAME id" line per EncodingNames entry, in table order.
std::string EncconvList() {
  std::string text;
  for (const EncodingName& entry : EncodingNames) {
    text += std::string(entry.name) + " " + std::to_string(entry.id) + "\n";
  }
  return text;
}

}  // namespace vexa::textconv
