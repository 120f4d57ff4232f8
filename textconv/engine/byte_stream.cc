/*
 * Buffered byte streams over abstract block sources and sinks: the subclasses supply ReadBlock,
 * WriteBlock and FlushSink. The input stream keeps unread bytes in buffer_ between pos_ and end_.
 * Fill moves them to the front, together with any marked bytes, and doubles the buffer when
 * nothing can be dropped. This lets SetMark and GoToMark rewind over any stretch of input. The
 * output stream collects bytes until the buffer is full, then drains it through WriteBlock. Any
 * failed write calls Fail, which clears good_ and zeroes limit_. PutByteSlow then refuses every
 * later byte, until ResetState.
 */
#include "textconv/engine/byte_stream.h"

#include <cstring>

namespace vexa::textconv {
InByteStream::InByteStream(size_t block_size)
    : buffer_(std::make_unique<uint8_t[]>(block_size)), capacity_(block_size) {}

InByteStream::~InByteStream() = default;

// On end of input b is set to 0xFF and false is returned.
bool InByteStream::GetByteSlow(uint8_t& b) {
  if (!Available(1)) {
    b = 0xFF;
    return false;
  }
  b = buffer_[pos_++];
  return true;
}

// Loops because one Fill may add fewer bytes than asked for. For example, PeekWord needs 2 bytes
// while only 1 is buffered.
bool InByteStream::Available(size_t count) {
  while (end_ - pos_ < count) {
    if (!Fill()) {
      at_end_ = true;
      return false;
    }
  }
  return true;
}

bool InByteStream::Fill() {
  if (exhausted_) return false;
  // Bytes from the mark on are kept so GoToMark can still rewind. With mark_ 10, pos_ 14 and end_
  // 20, bytes 10 to 19 move to 0, which gives end_ 10, pos_ 4 and mark_ 0.
  size_t keep_from = has_mark_ && mark_ < pos_ ? mark_ : pos_;
  if (keep_from > 0) {
    std::memmove(buffer_.get(), buffer_.get() + keep_from, end_ - keep_from);
    end_ -= keep_from;
    pos_ -= keep_from;
    if (has_mark_) mark_ = mark_ >= keep_from ? mark_ - keep_from : 0;
  }
  // Reached only when every buffered byte must be kept. Doubling guarantees room for the next
  // read.
  if (end_ == capacity_) {
    auto bigger = std::make_unique<uint8_t[]>(capacity_ * 2);
    std::memcpy(bigger.get(), buffer_.get(), end_);
    buffer_ = std::move(bigger);
    capacity_ *= 2;
  }
  size_t got = ReadBlock(buffer_.get() + end_, capacity_ - end_);
  // A zero-byte read sets exhausted_ for good, so later Fills make no further ReadBlock calls.
  if (got == 0) {
    exhausted_ = true;
    return false;
  }
  end_ += got;
  return true;
}

// Hands out every buffered byte at once and consumes them. The pointer stays valid only until the
// next call that fills or grows the buffer.
size_t InByteStream::TakeBuffered(const uint8_t*& data) {
  if (!Available(1)) return 0;
  data = buffer_.get() + pos_;
  size_t count = end_ - pos_;
  pos_ = end_;
  return count;
}

bool InByteStream::UngetByte(uint8_t b) {
  // No room in front of pos_: everything shifts right one place, growing first if full, and the
  // mark shifts with it.
  if (pos_ == 0) {
    if (end_ == capacity_) {
      auto bigger = std::make_unique<uint8_t[]>(capacity_ * 2);
      std::memcpy(bigger.get(), buffer_.get(), end_);
      buffer_ = std::move(bigger);
      capacity_ *= 2;
    }
    std::memmove(buffer_.get() + 1, buffer_.get(), end_);
    ++end_;
    ++pos_;
    if (has_mark_) ++mark_;
  }
  buffer_[--pos_] = b;
  at_end_ = false;
  return true;
}

bool InByteStream::GetWord(uint16_t& w) {
  uint8_t low = 0;
  uint8_t high = 0;
  // If only one byte is left, it is consumed before false is returned.
  if (!GetByte(low) || !GetByte(high)) return false;
  // Little-endian: bytes 0x41 0x00 give 0x0041.
  w = static_cast<uint16_t>(low | (high << 8));
  return true;
}

bool InByteStream::PeekWord(uint16_t& w) {
  if (!Available(2)) return false;
  w = static_cast<uint16_t>(buffer_[pos_] | (buffer_[pos_ + 1] << 8));
  return true;
}

// There is one mark only; setting it again replaces the old one.
bool InByteStream::SetMark() {
  mark_ = pos_;
  has_mark_ = true;
  return true;
}

bool InByteStream::GoToMark() {
  if (!has_mark_) return false;
  pos_ = mark_;
  at_end_ = false;
  return true;
}

OutByteStream::OutByteStream(size_t block_size)
    : buffer_(std::make_unique<uint8_t[]>(block_size)), capacity_(block_size), limit_(block_size) {}

OutByteStream::~OutByteStream() = default;

// Called when the buffer is full. Drains it, then stores b at the front.
bool OutByteStream::PutByteSlow(uint8_t b) {
  if (!good_ || !Drain()) return false;
  buffer_[pos_++] = b;
  return true;
}

bool OutByteStream::PutWord(uint16_t w) {
  // The low byte's result is not checked. Once a put has failed, good_ stays false and PutByteSlow
  // refuses, so the second put reports the failure.
  PutByte(static_cast<uint8_t>(w & 0xFF));
  return PutByte(static_cast<uint8_t>(w >> 8));
}

bool OutByteStream::PutText(const char* text, std::ptrdiff_t length) {
  size_t size = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  bool ok = good_;
  // ok starts as good_ so empty text reports the stream's state; afterwards it holds the last
  // put's result.
  for (size_t i = 0; i < size; ++i) ok = PutByte(static_cast<uint8_t>(text[i]));
  return ok;
}

bool OutByteStream::Flush() {
  // A sink flush failure also fails the stream. A stream that had already failed returns false
  // without writing.
  if (good_ && Drain() && !FlushSink()) Fail();
  return good_;
}

bool OutByteStream::Drain() {
  if (pos_ > 0) {
    bool written = WriteBlock(buffer_.get(), pos_);
    // The buffer is emptied even when the write fails, so those bytes are dropped.
    pos_ = 0;
    if (!written) {
      Fail();
      return false;
    }
  }
  return true;
}

void OutByteStream::Fail() {
  good_ = false;
  limit_ = 0;
}

// With good false, limit_ becomes 0, the same state Fail leaves.
void OutByteStream::ResetState(bool good) {
  pos_ = 0;
  good_ = good;
  limit_ = good ? capacity_ : 0;
}

}  // namespace vexa::textconv
