// net: the "net use" command over the platform's drive and share tables.
#include <cstdio>

#include "net_use.h"

int main(int argc, char** argv) {
  vexa::tools::NetResult result = vexa::tools::RunNet({argv + 1, argv + argc});
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  return result.exit_code;
}
