/*
 * Looks up a Windows-style environment variable. The process environment is checked first, then
 * the settings' environment entries, then built-in values for COMPUTERNAME, USERNAME and OS.
 */
#include "platform/home/environment.h"

#include <cctype>

#include "host_environment.h"

namespace vexa::platform {
namespace {

std::optional<std::string> HostDefault(std::string_view name) {
  if (EqualsIgnoreCase(name, "COMPUTERNAME")) {
    std::string host = home_internal::HostName();
    // The host name is cut at its first dot and upper-cased, so "box.lan" gives "BOX". An empty
    // result gives "LOCALHOST"; this happens when the lookup fails or the name begins with a dot.
    host = host.substr(0, host.find('.'));
    if (host.empty()) return "LOCALHOST";
    for (char& c : host) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return host;
  }
  // This yields nullopt when the login name is unknown.
  if (EqualsIgnoreCase(name, "USERNAME")) return home_internal::LoginName();
  if (EqualsIgnoreCase(name, "OS")) return "Windows_NT";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GetEnvironmentVariable(std::string_view name, const Settings& settings) {
  if (std::optional<std::string> value = home_internal::ProcessVariable(name)) return value;
  // Settings keys match without regard to case, and the first matching entry wins.
  for (const auto& [key, value] : settings.environment) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return HostDefault(name);
}

std::optional<std::string> GetEnvironmentVariable(std::string_view name) {
  return GetEnvironmentVariable(name, *LoadSettings());
}

}  // namespace vexa::platform
