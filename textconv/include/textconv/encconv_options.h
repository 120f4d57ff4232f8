// The command line of encconv, the general converter over the whole engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textconv/engine/conversion_options.h"

namespace vexa::textconv {

struct EncconvCommand {
  enum class Action { kConvert, kList, kHelp };
  Action action = Action::kConvert;
  int input_id = -1;
  int output_id = -1;
  ConversionOptions options;
  std::optional<std::string> input_path;   // none: standard input
  std::optional<std::string> output_path;  // none: standard output
};

// The id of an encoding name of EncodingNames, compared case-insensitively.
std::optional<int> EncodingIdByName(std::string_view name);

// Parses the arguments after the program's name. Gives the command, or an error message in
// `error`.
std::optional<EncconvCommand> ParseEncconvArguments(const std::vector<std::string>& arguments,
                                                    std::string& error);

// The text of --help and of --list.
std::string EncconvHelp();
std::string EncconvList();

}  // namespace vexa::textconv
