#include "platform/home/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vexa::platform {
namespace {

// The process's own variable, its name matched without regard to case as Windows does.
const char* ProcessVariable(std::string_view name) {
  if (const char* exact = std::getenv(std::string(name).c_str())) return exact;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals != nullptr && EqualsIgnoreCase(std::string_view(*entry, equals - *entry), name)) {
      return equals + 1;
    }
  }
  return nullptr;
}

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
  if (const char* value = ProcessVariable(name)) return value;
  for (const auto& [key, value] : settings.environment) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return HostDefault(name);
}

std::optional<std::string> GetEnvironmentVariable(std::string_view name) {
  return GetEnvironmentVariable(name, LoadSettings());
}

}  // namespace vexa::platform
