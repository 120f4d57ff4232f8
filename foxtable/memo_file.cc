#include "memo_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "byte_lock.h"
#include "file_io.h"
#include "foxtable/error.h"

namespace vexa::foxtable {
namespace {

constexpr uint32_t kFptHeaderSize = 512;
constexpr uint32_t kDbtBlockSize = 512;

[[noreturn]] void Corrupt(const std::string& what) {
  throw Error(ErrorCode::kCorruptTable, "Memo file is corrupt: " + what);
}

}  // namespace

MemoFile::MemoFile(const std::string& path, MemoKind kind, bool writable) : kind_(kind) {
  fd_ = open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd_ < 0 && writable) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) Corrupt("the memo file " + path + " cannot be opened");
  if (kind_ == MemoKind::kFpt) {
    std::string header = ReadAt(fd_, 0, 8);
    if (header.size() < 8) {
      close(fd_);
      Corrupt("header too short");
    }
    block_size_ = (uint32_t(uint8_t(header[6])) << 8) | uint8_t(header[7]);
    if (block_size_ == 0) {
      close(fd_);
      Corrupt("block size 0");
    }
  }
}

MemoFile::~MemoFile() {
  close(fd_);
}

std::string MemoFile::Read(uint32_t block) const {
  if (block == 0) return "";
  off_t size = FileSize(fd_);
  if (kind_ == MemoKind::kDbt) {
    off_t offset = off_t(block) * kDbtBlockSize;
    if (offset >= size) Corrupt("block " + std::to_string(block) + " is past the end");
    std::string data = ReadAt(fd_, offset, size_t(size - offset));
    size_t end = data.find('\x1A');
    if (end != std::string::npos) data.resize(end);
    return data;
  }
  off_t offset = off_t(block) * block_size_;
  std::string head = ReadAt(fd_, offset, 8);
  if (head.size() < 8) Corrupt("block " + std::to_string(block) + " is past the end");
  uint32_t length = ReadBe32(head.data() + 4);
  if (offset + 8 + off_t(length) > size) {
    Corrupt("the value in block " + std::to_string(block) + " runs past the end");
  }
  return ReadAt(fd_, offset + 8, length);
}

uint32_t MemoFile::Append(std::string_view data, bool text) {
  ScopedRangeLock lock(fd_, kHeaderLockOffset, 1, LockMode::kExclusive);
  std::string header = ReadAt(fd_, 0, 4);
  if (header.size() < 4) Corrupt("header too short");
  if (kind_ == MemoKind::kDbt) {
    uint32_t next = ReadLe32(header.data());
    if (next == 0) Corrupt("next free block 0");
    std::string block(data);
    block += "\x1A\x1A";
    block.resize((block.size() + kDbtBlockSize - 1) / kDbtBlockSize * kDbtBlockSize, '\0');
    WriteAt(fd_, off_t(next) * kDbtBlockSize, block);
    WriteLe32(next + uint32_t(block.size() / kDbtBlockSize), header.data());
    WriteAt(fd_, 0, header);
    return next;
  }
  uint32_t next = ReadBe32(header.data());
  if (off_t(next) * block_size_ < kFptHeaderSize) Corrupt("next free block inside the header");
  if (data.size() > 0xFFFFFFF0u) throw Error(ErrorCode::kValueTooLarge, "Memo value too long");
  std::string block(8, '\0');
  WriteBe32(text ? 1 : 0, &block[0]);
  WriteBe32(uint32_t(data.size()), &block[4]);
  block += data;
  uint64_t blocks = (block.size() + block_size_ - 1) / block_size_;
  block.resize(blocks * block_size_, '\0');
  if (next + blocks > 0xFFFFFFFFu) throw Error(ErrorCode::kValueTooLarge, "Memo file is full");
  WriteAt(fd_, off_t(next) * block_size_, block);
  WriteBe32(uint32_t(next + blocks), header.data());
  WriteAt(fd_, 0, header);
  return next;
}

std::string MemoFile::EmptyFpt() {
  std::string header(kFptHeaderSize, '\0');
  const uint32_t block_size = 64;
  WriteBe32(kFptHeaderSize / block_size, &header[0]);
  header[6] = char(block_size >> 8);
  header[7] = char(block_size & 0xFF);
  return header;
}

}  // namespace vexa::foxtable
