// Byte streams over memory, for tests and for callers that hold their text in a string.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "textconv/engine/byte_stream.h"

namespace vexa::textconv {

// Its buffer is no larger than the data needs.
class MemoryInByteStream : public InByteStream {
 public:
  explicit MemoryInByteStream(std::string data)
      : InByteStream(std::clamp<size_t>(data.size(), 16, kDefaultBlockSize)),
        data_(std::move(data)) {}
  // How many bytes the stream has handed to its buffer so far.
  size_t consumed() const { return offset_; }

 protected:
  size_t ReadBlock(uint8_t* dest, size_t size) override;

 private:
  std::string data_;
  size_t offset_ = 0;
};

// Collects the written bytes. With a limit, a write that would go beyond `limit` bytes fails
// (only the bytes up to the limit are kept), as a full disk would. Bytes reach the string in
// blocks of `block_size`.
class MemoryOutByteStream : public OutByteStream {
 public:
  explicit MemoryOutByteStream(size_t limit = std::numeric_limits<size_t>::max(),
                               size_t block_size = 4096)
      : OutByteStream(block_size), limit_(limit) {}
  ~MemoryOutByteStream() override { Flush(); }
  // Flushes and gives every byte written so far.
  const std::string& contents() {
    Flush();
    return data_;
  }

 protected:
  bool WriteBlock(const uint8_t* data, size_t size) override;

 private:
  std::string data_;
  size_t limit_;
};

}  // namespace vexa::textconv
