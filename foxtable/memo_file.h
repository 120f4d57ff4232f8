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
#include "platform/fs/file.h"

namespace vexa::foxtable {

class MemoFile {
 public:
  // Opens `path` (read-write when `writable` and allowed, else read-only) and reads its
  // header. Throws Error(kCorruptTable) when it cannot be opened or its header is bad.
  static MemoFile Open(const std::string& path, MemoKind kind, bool writable);

  // The value stored at `block`; empty for block 0.
  std::string Read(uint32_t block) const;

  // Stores a value (type 1 = text, 0 = binary in .fpt files) and returns its block.
  uint32_t Append(std::string_view data, bool text);

  // The bytes of an empty .fpt file with 64-byte blocks.
  static std::string EmptyFpt();

 private:
  MemoFile(platform::File file, MemoKind kind, uint32_t block_size)
      : file_(std::move(file)), kind_(kind), block_size_(block_size) {}

  platform::File file_;
  MemoKind kind_;
  uint32_t block_size_ = 512;
};

}  // namespace vexa::foxtable
