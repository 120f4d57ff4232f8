// Byte streams over open standard-library files (binary mode). A stream does not own its file:
// destroying it leaves the file open (an output stream flushes its buffer first); only Close()
// closes the file.
#pragma once

#include <cstdio>

#include "textconv/engine/byte_stream.h"

namespace vexa::textconv {

// Reads a file in blocks. The file's position runs ahead of what has been consumed by up to
// one block.
class FileInByteStream : public InByteStream {
 public:
  FileInByteStream() = default;
  explicit FileInByteStream(std::FILE* file) : file_(file) {}
  void Attach(std::FILE* file) { file_ = file; }
  bool Close() override;

 protected:
  size_t ReadBlock(uint8_t* dest, size_t size) override;

 private:
  std::FILE* file_ = nullptr;
};

// Writes a file in blocks. Without a file the stream is in the failed state; attaching an open
// file clears it.
class FileOutByteStream : public OutByteStream {
 public:
  FileOutByteStream();
  explicit FileOutByteStream(std::FILE* file);
  ~FileOutByteStream() override;
  void Attach(std::FILE* file);
  // Flushes and closes the file; gives whether every write and the close succeeded.
  bool Close() override;

 protected:
  bool WriteBlock(const uint8_t* data, size_t size) override;
  bool FlushSink() override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace vexa::textconv
