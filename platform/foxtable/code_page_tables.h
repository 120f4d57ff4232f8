// The generated tables behind code_page.cc (see gen_code_page_tables.py).
#pragma once

#include <cstdint>

namespace vexa::foxtable {

struct CodePageTable {
  int code_page;
  uint16_t to_unicode[256];
  uint8_t upper[256];
  uint8_t lower[256];
};

extern const CodePageTable kCodePageTables[];
extern const int kCodePageTableCount;

}  // namespace vexa::foxtable
