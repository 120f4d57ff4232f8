/*
 * Adapts the byte streams to C stdio files: input blocks come from fread, and output blocks go to
 * fwrite and fflush. An output stream without a file starts in the failed state until Attach gives
 * it one. Its destructor only flushes. Close flushes, closes the file and leaves the stream
 * failed.
 */
#include "textconv/engine/file_byte_stream.h"

namespace vexa::textconv {

bool FileInByteStream::Close() {
  // A second call finds file_ null and does nothing.
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  return true;
}

size_t FileInByteStream::ReadBlock(uint8_t* dest, size_t size) {
  // With no file the input reads as empty, so Fill marks it exhausted.
  if (file_ == nullptr) return 0;
  return std::fread(dest, 1, size, file_);
}

FileOutByteStream::FileOutByteStream() {
  ResetState(false);
}

FileOutByteStream::FileOutByteStream(std::FILE* file) {
  Attach(file);
}

// Pending bytes are flushed, but the FILE is left open for its owner.
FileOutByteStream::~FileOutByteStream() {
  Flush();
}

void FileOutByteStream::Attach(std::FILE* file) {
  file_ = file;
  ResetState(file != nullptr);
}

bool FileOutByteStream::Close() {
  bool good = Flush();
  // A failed flush or fclose makes Close return false; the file is closed either way.
  if (file_ != nullptr && std::fclose(file_) != 0) good = false;
  file_ = nullptr;
  ResetState(false);
  return good;
}

bool FileOutByteStream::WriteBlock(const uint8_t* data, size_t size) {
  // A short fwrite counts as failure, so Drain fails the stream.
  return file_ != nullptr && std::fwrite(data, 1, size, file_) == size;
}

bool FileOutByteStream::FlushSink() {
  return file_ != nullptr && std::fflush(file_) == 0;
}

}  // namespace vexa::textconv
