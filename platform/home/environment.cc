#include "platform/home/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace vexa::platform {
namespace {

std::optional<std::string> HostDefault(std::string_view name) {
  if (EqualsIgnoreCase(name, "COMPUTERNAME")) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == 0) return "LOCALHOST";
    std::string upper(host);
    upper = upper.substr(0, upper.find('.'));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
  if (EqualsIgnoreCase(name, "USERNAME")) {
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name) return user->pw_name;
    if (const char* login = std::getenv("USER")) return login;
    return std::nullopt;
  }
  if (EqualsIgnoreCase(name, "OS")) return "Windows_NT";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GetEnvironmentVariable(std::string_view name, const Settings& settings) {
  if (const char* value = std::getenv(std::string(name).c_str())) return value;
  for (const auto& [key, value] : settings.environment) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return HostDefault(name);
}

std::optional<std::string> GetEnvironmentVariable(std::string_view name) {
  return GetEnvironmentVariable(name, LoadSettings());
}

}  // namespace vexa::platform
