// Byte streams that encodings read from and write to. Both keep a block buffer of their own so
// that the per-byte operations are inline and never reach the underlying file or allocate; a
// concrete stream only moves whole blocks (ReadBlock, WriteBlock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vexa::textconv {

// An input of bytes with one-byte look-ahead, push-back and a rewind mark.
//
// AtEnd() becomes true when a read or peek finds no byte, and false again when a byte is
// pushed back or the stream returns to its mark. It never looks ahead by itself: after the last
// byte has been read it stays false until a further read is tried.
class InByteStream {
 public:
  static constexpr size_t kDefaultBlockSize = 64 * 1024;

  // REQUIRES: block_size > 0.
  explicit InByteStream(size_t block_size = kDefaultBlockSize);
  virtual ~InByteStream();
  InByteStream(const InByteStream&) = delete;
  InByteStream& operator=(const InByteStream&) = delete;

  // Reads one byte; false at the end of the input or on a read error (then `b` is 0xFF).
  bool GetByte(uint8_t& b) {
    if (pos_ < end_) {
      b = buffer_[pos_++];
      return true;
    }
    return GetByteSlow(b);
  }
  // Shows the next byte without consuming it; false (nothing pushed back) at the end.
  bool PeekByte(uint8_t& b) {
    if (pos_ < end_ || Available(1)) {
      b = buffer_[pos_];
      return true;
    }
    return false;
  }
  // Pushes one byte back in front of the next read. Always true.
  bool UngetByte(uint8_t b);
  // Reads a 16-bit little-endian unit; false when no whole unit is left (an odd last byte is
  // consumed and lost).
  bool GetWord(uint16_t& w);
  // As GetWord, without consuming the unit; false when no whole unit is left.
  bool PeekWord(uint16_t& w);
  // Remembers the current position. Bytes from the mark on stay in memory until the mark is
  // moved or cleared, so a mark should be short-lived. Always true.
  bool SetMark();
  // Returns to the marked position; false if no mark is set. The mark stays set.
  bool GoToMark();
  // Forgets the mark.
  void ClearMark() { has_mark_ = false; }
  bool AtEnd() const { return at_end_; }
  // Consumes every byte buffered so far, reading a block first when none is buffered, and
  // points `data` at them. Gives their number; 0 (and the end flag set) at the end of the input.
  // The bytes stay valid until the next operation on the stream.
  size_t TakeBuffered(const uint8_t*& data);
  // Closes the underlying file if there is one. Always true.
  virtual bool Close() { return true; }

 protected:
  // Reads up to `size` bytes into `dest` and gives how many were read; 0 at the end of the
  // input or on a read error. Called only with size > 0.
  virtual size_t ReadBlock(uint8_t* dest, size_t size) = 0;

 private:
  bool GetByteSlow(uint8_t& b);
  // True when at least `count` unread bytes are buffered, reading more blocks as needed; sets
  // the end flag when the input runs out first.
  bool Available(size_t count);
  // Moves the kept bytes to the front of the buffer (growing it when they fill it) and reads
  // one block after them. False when the input gave nothing.
  bool Fill();

  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_;
  size_t pos_ = 0;  // next byte to read
  size_t end_ = 0;  // end of the buffered bytes
  size_t mark_ = 0;
  bool has_mark_ = false;
  bool at_end_ = false;
  bool exhausted_ = false;  // ReadBlock has given 0; it is not asked again
};

// An output of bytes. A failed write is remembered: from then on every write does nothing and
// gives false. Since writes are buffered, a failure of the underlying file shows at the write
// that fills the buffer or at Flush(); the conversion loop flushes at its end.
class OutByteStream {
 public:
  static constexpr size_t kDefaultBlockSize = 64 * 1024;

  // REQUIRES: block_size > 0.
  explicit OutByteStream(size_t block_size = kDefaultBlockSize);
  virtual ~OutByteStream();
  OutByteStream(const OutByteStream&) = delete;
  OutByteStream& operator=(const OutByteStream&) = delete;

  bool PutByte(uint8_t b) {
    if (pos_ < limit_) {
      buffer_[pos_++] = b;
      return true;
    }
    return PutByteSlow(b);
  }
  // Writes `size` bytes; meant for a few bytes at a time.
  bool PutBytes(const uint8_t* data, size_t size) {
    if (limit_ - pos_ >= size) {
      for (size_t i = 0; i < size; ++i) buffer_[pos_ + i] = data[i];
      pos_ += size;
      return true;
    }
    bool ok = good_;
    for (size_t i = 0; i < size; ++i) ok = PutByte(data[i]);
    return ok;
  }
  // Writes one 16-bit unit, little-endian.
  bool PutWord(uint16_t w);
  // Writes `length` bytes of `text`; length -1 means up to the terminating zero byte.
  bool PutText(const char* text, std::ptrdiff_t length);
  // True while no write has failed.
  bool IsGood() const { return good_; }
  // Hands the buffered bytes to the underlying output and flushes it; gives IsGood().
  bool Flush();
  // Flushes, then closes the underlying file if there is one; gives IsGood().
  virtual bool Close() { return Flush(); }

 protected:
  // Writes all `size` bytes of `data` to the underlying output; false on failure.
  virtual bool WriteBlock(const uint8_t* data, size_t size) = 0;
  // Flushes whatever the underlying output buffers itself; false on failure.
  virtual bool FlushSink() { return true; }
  // Sets the failure state: a stream without an output is failed, attaching one clears it.
  // Drops any buffered bytes.
  void ResetState(bool good);

 private:
  bool PutByteSlow(uint8_t b);
  // Writes the buffered bytes out; records a failure.
  bool Drain();
  void Fail();

  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_;
  size_t pos_ = 0;
  size_t limit_ = 0;  // capacity_ while good, 0 once failed, so the inline path stops
  bool good_ = true;
};

}  // namespace vexa::textconv
