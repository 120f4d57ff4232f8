/*
 * Backs the memory streams: reading copies the held string out in slices, and writing appends to a
 * string until the byte limit would be passed.
 */
#include "textconv/engine/memory_byte_stream.h"

#include <algorithm>
#include <cstring>

namespace vexa::textconv {

size_t MemoryInByteStream::ReadBlock(uint8_t* dest, size_t size) {
  // Once offset_ reaches the end, count is 0, which the base stream takes as the end of the input.
  size_t count = std::min(size, data_.size() - offset_);
  std::memcpy(dest, data_.data() + offset_, count);
  offset_ += count;
  return count;
}

bool MemoryOutByteStream::WriteBlock(const uint8_t* data, size_t size) {
  // With limit 10, 8 bytes held and a 5-byte block, room is 2: two bytes are kept and the write
  // fails.
  size_t room = limit_ - std::min(limit_, data_.size());
  data_.append(reinterpret_cast<const char*>(data), std::min(size, room));
  return size <= room;
}

}  // namespace vexa::textconv
