// A shared library for shared_library_test: one exported function.
#include <cstdint>

extern "C" int32_t VexaSampleAnswer() {
  return 42;
}
