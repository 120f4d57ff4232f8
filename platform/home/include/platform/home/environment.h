// The Windows environment variables the programs read.
//
// Names match without regard to case. A variable set in the process environment wins; then
// the [environment] section of the settings; then the values Windows always defines:
// COMPUTERNAME is the host name in upper case, USERNAME the login name, OS "Windows_NT".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::platform {

std::optional<std::string> GetEnvironmentVariable(std::string_view name, const Settings& settings);
std::optional<std::string> GetEnvironmentVariable(std::string_view name);  // with LoadSettings()

}  // namespace vexa::platform
