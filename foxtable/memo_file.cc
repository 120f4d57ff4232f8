/*
 * Reads, appends and creates memo values for .fpt and .dbt files. Open fixes the block size (512
 * for .dbt, the header's big-endian bytes 6–7 for .fpt) and keeps the File open for the object's
 * life. Read finds a value by its block number. Append writes at the header's next-free block and
 * then moves that pointer forward, all under an exclusive one-byte lock at kHeaderLockOffset. Bad
 * structure is reported as kCorruptTable through Corrupt.
 */
#include "memo_file.h"

#include "byte_lock.h"
#include "foxtable/error.h"

namespace vexa::foxtable {
namespace {

constexpr uint32_t kFptHeaderSize = 512;
constexpr uint32_t kDbtBlockSize = 512;

[[noreturn]] void Corrupt(const std::string& what) {
  throw Error(ErrorCode::kCorruptTable, "Memo file is corrupt: " + what);
}

}  // namespace

MemoFile MemoFile::Open(const std::string& path, MemoKind kind, bool writable) {
  using platform::File;
  using platform::FileMode;
  std::error_code error;
  File file = File::Open(path, writable ? FileMode::kReadWrite : FileMode::kRead, error);
  // If the read-write open fails, a read-only open is tried, and its error replaces the first one.
  // A memo file this process may not write can then still be read.
  if (error && writable) file = File::Open(path, FileMode::kRead, error);
  if (error) Corrupt("the memo file " + path + " cannot be opened: " + error.message());
  uint32_t block_size = kDbtBlockSize;
  if (kind == MemoKind::kFpt) {
    std::string header = file.ReadAt(0, 8);
    if (header.size() < 8) Corrupt("header too short");
    // For example, bytes 0x00 0x40 give 64-byte blocks. A size of 0 would put every block at
    // offset 0, so it is rejected.
    block_size = (uint32_t(uint8_t(header[6])) << 8) | uint8_t(header[7]);
    if (block_size == 0) Corrupt("block size 0");
  }
  return MemoFile(std::move(file), kind, block_size);
}

std::string MemoFile::Read(uint32_t block) const {
  // Block 0 means the field holds no memo value.
  if (block == 0) return "";
  uint64_t size = file_.Size();
  if (kind_ == MemoKind::kDbt) {
    // A .dbt value starts at block × 512 and ends at the first 0x1A, or at the end of the file if
    // there is none. For example, block 3 starts at byte 1536.
    uint64_t offset = uint64_t(block) * kDbtBlockSize;
    if (offset >= size) Corrupt("block " + std::to_string(block) + " is past the end");
    std::string data = file_.ReadAt(offset, size_t(size - offset));
    size_t end = data.find('\x1A');
    if (end != std::string::npos) data.resize(end);
    return data;
  }
  // An .fpt value starts with an 8-byte head: bytes 0–3 hold its type (not checked here) and bytes
  // 4–7 its big-endian length.
  uint64_t offset = uint64_t(block) * block_size_;
  std::string head = file_.ReadAt(offset, 8);
  if (head.size() < 8) Corrupt("block " + std::to_string(block) + " is past the end");
  uint32_t length = ReadBe32(head.data() + 4);
  if (offset + 8 + length > size) {
    Corrupt("the value in block " + std::to_string(block) + " runs past the end");
  }
  return file_.ReadAt(offset + 8, length);
}

uint32_t MemoFile::Append(std::string_view data, bool text) {
  // The lock stops two processes from taking the same free block. It is released when `lock`
  // leaves scope, after the header has been written.
  platform::ScopedFileLock lock(file_, kHeaderLockOffset, 1, platform::LockMode::kExclusive);
  std::string header = file_.ReadAt(0, 4);
  if (header.size() < 4) Corrupt("header too short");
  if (kind_ == MemoKind::kDbt) {
    uint32_t next = ReadLe32(header.data());
    if (next == 0) Corrupt("next free block 0");
    std::string block(data);
    block += "\x1A\x1A";
    // Rounds up to whole 512-byte blocks. For example, 600 bytes plus the two 0x1A bytes make 602,
    // padded to 1024, so the pointer moves by 2.
    block.resize((block.size() + kDbtBlockSize - 1) / kDbtBlockSize * kDbtBlockSize, '\0');
    file_.WriteAt(uint64_t(next) * kDbtBlockSize, block);
    WriteLe32(next + uint32_t(block.size() / kDbtBlockSize), header.data());
    file_.WriteAt(0, header);
    return next;
  }
  uint32_t next = ReadBe32(header.data());
  // A pointer whose offset is below 512 would overwrite the header. With 64-byte blocks, the first
  // usable block is 8.
  if (uint64_t(next) * block_size_ < kFptHeaderSize) Corrupt("next free block inside the header");
  // This cap keeps the 8-byte head plus the data within 32 bits.
  if (data.size() > 0xFFFFFFF0u) throw Error(ErrorCode::kValueTooLarge, "Memo value too long");
  std::string block(8, '\0');
  WriteBe32(text ? 1 : 0, &block[0]);
  WriteBe32(uint32_t(data.size()), &block[4]);
  block += data;
  // For example, 100 bytes of data with 64-byte blocks make 108 bytes, which is 2 blocks, so 128
  // bytes are written.
  uint64_t blocks = (block.size() + block_size_ - 1) / block_size_;
  block.resize(blocks * block_size_, '\0');
  // The new next-free block must still fit the 32-bit field in the header.
  if (next + blocks > 0xFFFFFFFFu) throw Error(ErrorCode::kValueTooLarge, "Memo file is full");
  file_.WriteAt(uint64_t(next) * block_size_, block);
  WriteBe32(uint32_t(next + blocks), header.data());
  file_.WriteAt(0, header);
  return next;
}

std::string MemoFile::EmptyFpt() {
  std::string header(kFptHeaderSize, '\0');
  const uint32_t block_size = 64;
  // The next free block is 512 / 64 = 8, the first block after the header.
  WriteBe32(kFptHeaderSize / block_size, &header[0]);
  header[6] = char(block_size >> 8);
  header[7] = char(block_size & 0xFF);
  return header;
}

}  // namespace vexa::foxtable
