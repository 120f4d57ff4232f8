// "net use": maps drive letters to the shares of file servers in the platform's drive table.
//
//   net use                       lists the mapped network drives
//   net use X: \\server\share     maps X: to a share of the share table
//   net use X: /delete            removes the mapping of X:
//
// Switches such as /persistent:yes are accepted and have no effect. Messages and exit codes
// follow the command it stands in for: 0 on success, 2 with "System error N has occurred."
// on failure, 1 for a command it does not know.
#pragma once

#include <string>
#include <vector>

namespace vexa::tools {

struct NetResult {
  int exit_code = 0;
  std::string out;
  std::string err;
};

NetResult RunNet(const std::vector<std::string>& arguments);

}  // namespace vexa::tools
