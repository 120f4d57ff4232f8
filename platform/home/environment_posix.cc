/*
 * Implements the host queries on POSIX: process variables, the host name and the login name.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "host_environment.h"
#include "platform/home/ini_document.h"

extern char** environ;

namespace vexa::platform::home_internal {

std::optional<std::string> ProcessVariable(std::string_view name) {
  // An exact-case getenv comes first. Failing that, the first environ entry whose name matches
  // without regard to case wins.
  if (const char* exact = std::getenv(std::string(name).c_str())) return exact;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals != nullptr && EqualsIgnoreCase(std::string_view(*entry, equals - *entry), name)) {
      return equals + 1;
    }
  }
  return std::nullopt;
}

std::string HostName() {
  char host[256] = {};
  // The buffer is zeroed and one byte is held back, so the name stays terminated even when
  // truncated.
  if (::gethostname(host, sizeof host - 1) != 0) return "";
  return host;
}

std::optional<std::string> LoginName() {
  // The effective user's password entry is tried first, then $USER, then nullopt.
  if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_name) return user->pw_name;
  if (const char* login = std::getenv("USER")) return login;
  return std::nullopt;
}

}  // namespace vexa::platform::home_internal
