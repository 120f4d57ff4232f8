// What environment.cc asks of the operating system. Implemented in environment_<os>.cc.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::platform::home_internal {

// The process's own environment variable `name`, matched without regard to case.
std::optional<std::string> ProcessVariable(std::string_view name);

// The machine's network name as the system gives it (perhaps with its domain); "" when unknown.
std::string HostName();

// The name the process's user logged in with, when known.
std::optional<std::string> LoginName();

}  // namespace vexa::platform::home_internal
