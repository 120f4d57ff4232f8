// The shapes of the generated tables behind code_page.cc (code_page_tables.inc, written by
// gen_code_page_tables.py).
#pragma once

#include <cstdint>

namespace vexa::platform {

struct CodePageTable {
  int code_page;
  uint16_t to_unicode[256];
  uint8_t upper[256];
  uint8_t lower[256];
};

// A letter code page 1258 writes as a base letter followed by a combining tone mark.
struct Decomposition {
  char32_t code_point;
  uint8_t base;
  uint8_t mark;
};

}  // namespace vexa::platform
