// The memo file of a table: .fpt (FoxPro 2.x and Visual FoxPro; big-endian header, blocks
// with a type and a length) or .dbt (dBase III; 512-byte blocks, text ended by 0x1A).
//
// New values are appended at the next free block under a lock on the memo file's byte
// 0x7FFFFFFE, the data first and the next-free pointer after it, so a crash in between only
// leaves an unused block. Old blocks are never reused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf_header.h"

namespace vexa::foxtable {

class MemoFile {
 public:
  // Opens `path`. Throws Error(kCorruptTable) when it is missing or its header is bad.
  MemoFile(const std::string& path, MemoKind kind, bool writable);
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // The value stored at `block`; empty for block 0.
  std::string Read(uint32_t block) const;

  // Stores a value (type 1 = text, 0 = binary in .fpt files) and returns its block.
  uint32_t Append(std::string_view data, bool text);

  // The bytes of an empty .fpt file with 64-byte blocks.
  static std::string EmptyFpt();

 private:
  int fd_ = -1;
  MemoKind kind_;
  uint32_t block_size_ = 512;
};

}  // namespace vexa::foxtable
