/*
 * Gives read and write access to one table file with a fixed-length header and fixed-length
 * records numbered from 1. Open tries read-write, falls back to read-only, and resolves the
 * header's code page mark; the memo file is found and opened only on first use. Scans read records
 * in chunks under a shared byte-range lock. When writers keep that lock busy, a scan switches to
 * unlocked reads repeated until two agree. Writes take an exclusive lock: one byte per record for
 * an in-place rewrite, and the header lock byte for an append or a date stamp.
 */
#include "table.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "byte_lock.h"
#include "folder.h"
#include "foxtable/code_page.h"
#include "foxtable/error.h"
#include "platform/time/civil_time.h"

namespace vexa::foxtable {
namespace {

// How long a reader waits for writers to finish before it reads without the shared lock.
constexpr int kSharedLockAttempts = 20;
// With 20 attempts and this pause, a chunk waits roughly 2 ms for the shared lock before the scan
// stops waiting for it.
constexpr auto kSharedLockPause = std::chrono::microseconds(100);
constexpr int kStableReadAttempts = 50;
constexpr size_t kChunkBytes = 120 * 1024;  // under the size the allocator maps afresh
// Marks a count not yet read, which tells ReadRecordsAt to fetch it from the header on the first
// chunk.
constexpr uint32_t kUnknownCount = 0xFFFFFFFFu;

// '/data/orders.dbf' gives 'orders'; only the last dot and what follows it are removed.
std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // A bare file name is taken to be in the current folder.
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

Table Table::Open(const std::string& path, std::string name, int ansi_code_page) {
  using platform::File;
  using platform::FileMode;
  std::error_code error;
  File file = File::Open(path, FileMode::kReadWrite, error);
  // Any failure to open for writing, not only a permission failure, leaves the table read-only.
  bool writable = !error;
  if (error) file = File::Open(path, FileMode::kRead, error);
  if (error) {
    throw Error(ErrorCode::kTableNotFound,
                "Table " + name + " cannot be opened: " + error.message());
  }
  std::string prefix = file.ReadAt(0, kHeaderPrefix);
  if (prefix.size() < kHeaderPrefix) {
    throw Error(ErrorCode::kCorruptTable, "Table " + name + " is not a table file");
  }
  // The prefix is read first because the full header length is computed from it.
  DbfHeader header = ParseHeader(file.ReadAt(0, HeaderLengthOf(prefix)));
  std::optional<int> code_page = CodePageOfMark(header.code_page_mark, ansi_code_page);
  if (!code_page) {
    char mark[8];
    // A mark of 200 prints as 0xC8.
    std::snprintf(mark, sizeof mark, "0x%02X", header.code_page_mark);
    throw Error(ErrorCode::kUnsupported, "Table " + name + " has the code page mark " + mark +
                                             ", which this engine does not support");
  }
  return Table(std::move(name), std::move(file), writable, std::move(header), *code_page);
}

Table::Table(std::string name, platform::File file, bool writable, DbfHeader header, int code_page)
    : name_(std::move(name)),
      file_(std::move(file)),
      writable_(writable),
      header_(std::move(header)),
      code_page_(code_page) {}

MemoFile& Table::memo() {
  if (!memo_) {
    MemoKind kind = header_.memo_kind();
    std::string file = BaseName(file_.path()) + (kind == MemoKind::kDbt ? ".dbt" : ".fpt");
    // The memo is looked up in the table's own folder and opened with the table's own writability.
    std::optional<std::string> memo_path = FindFileNoCase(FolderOf(file_.path()), file);
    if (!memo_path) {
      throw Error(ErrorCode::kCorruptTable,
                  "Memo file " + file + " of table " + name_ + " is missing");
    }
    memo_ = MemoFile::Open(*memo_path, kind, writable_);
  }
  return *memo_;
}

uint32_t Table::RecordsOnDisk(uint32_t header_count) const {
  uint64_t size = file_.Size();
  uint64_t room = size > header_.header_length ? size - header_.header_length : 0;
  // Example: a 296-byte header, 100-byte records and a 596-byte file give room 300, which is three
  // whole records, so a header count of 5 yields 3. A header count lower than what fits is kept as
  // is.
  uint64_t whole = uint64_t(room) / header_.record_length;
  return whole < header_count ? uint32_t(whole) : header_count;
}

uint64_t Table::RecordOffset(uint32_t recno) const {
  return uint64_t(header_.header_length) + uint64_t(recno - 1) * header_.record_length;
}

void Table::ScanRecords(const std::function<void(uint32_t, const char*)>& visit) {
  // With 100-byte records a chunk holds 1228 records. A record longer than the chunk size still
  // gets one record per chunk.
  const uint32_t per_chunk = std::max<uint32_t>(1, kChunkBytes / header_.record_length);
  std::unique_ptr<char[]> buffer(new char[size_t(per_chunk) * header_.record_length]);
  uint32_t count = kUnknownCount;
  // Reset for each scan, so contention in an earlier scan does not make this one skip the lock.
  contended_ = false;
  for (uint32_t first = 0;;) {
    uint32_t read = ReadChunk(first, per_chunk, buffer.get(), &count);
    for (uint32_t i = 0; i < read; ++i) {
      // The record pointer is valid only during visit, because the next chunk overwrites the
      // buffer.
      visit(first + i + 1, buffer.get() + size_t(i) * header_.record_length);
    }
    first += read;
    // The count is fixed on the first chunk, so records appended during the scan are not visited.
    if (read == 0 || first >= count) break;
  }
}

uint32_t Table::ReadChunk(uint32_t first, uint32_t most, char* buffer, uint32_t* count) {
  uint32_t read = 0;
  for (int attempt = 0; !contended_ && attempt < kSharedLockAttempts; ++attempt) {
    if (ReadChunkLocked(first, most, buffer, count, &read)) return read;
    std::this_thread::sleep_for(kSharedLockPause);
  }
  contended_ = true;  // the rest of the scan does not wait again
  return ReadChunkUnlocked(first, most, buffer, count);
}

// Reads up to `most` records from record `first` (counting from 0); on the first chunk it
// also reads the record count from the header into *count.
uint32_t Table::ReadRecordsAt(uint32_t first, uint32_t most, char* buffer, uint32_t* count) {
  if (*count == kUnknownCount) {
    std::string prefix = file_.ReadAt(0, kHeaderPrefix);
    if (prefix.size() < kHeaderPrefix) {
      throw Error(ErrorCode::kCorruptTable, "Table " + name_ + " lost its header");
    }
    *count = RecordsOnDisk(ReadLe32(prefix.data() + 4));
  }
  // Record numbers here count from 0, hence the first + 1 passed to RecordOffset.
  if (first >= *count) return 0;
  uint32_t wanted = std::min(most, *count - first);
  size_t bytes =
      file_.ReadAt(RecordOffset(first + 1), buffer, size_t(wanted) * header_.record_length);
  // A short read is cut to whole records, and a partial trailing record is dropped.
  return uint32_t(bytes / header_.record_length);
}

// The shared lock covers the header byte and the lock byte of every record the table could
// hold, so it waits for no one and keeps every writer out while the chunk is read.
bool Table::ReadChunkLocked(uint32_t first, uint32_t most, char* buffer, uint32_t* count,
                            uint32_t* read) {
  // With 100-byte records this is 2147483648 / 101 = 21262214 records, so the locked range is
  // 21262215 bytes and ends at the header lock byte.
  uint64_t records = (uint64_t(1) << 31) / (header_.record_length + 1);
  uint64_t start = kHeaderLockOffset - records;
  if (!file_.TryLock(start, records + 1, platform::LockMode::kShared)) return false;
  try {
    *read = ReadRecordsAt(first, most, buffer, count);
  } catch (...) {
    // The lock is released before rethrowing, so a failed read never leaves writers shut out.
    file_.Unlock(start, records + 1);
    throw;
  }
  file_.Unlock(start, records + 1);
  return true;
}

// Another user holds a lock (perhaps for a long edit): read until two reads agree, so a
// record that was being written is read again.
uint32_t Table::ReadChunkUnlocked(uint32_t first, uint32_t most, char* buffer, uint32_t* count) {
  size_t bytes = size_t(most) * header_.record_length;
  std::unique_ptr<char[]> again(new char[bytes]);
  uint32_t read = ReadRecordsAt(first, most, buffer, count);
  for (int attempt = 0; attempt < kStableReadAttempts; ++attempt) {
    // This is a copy, so the repeat read cannot change the count fixed for this scan.
    uint32_t count_again = *count;
    uint32_t read_again = ReadRecordsAt(first, most, again.get(), &count_again);
    if (read_again == read &&
        std::memcmp(buffer, again.get(), size_t(read) * header_.record_length) == 0) {
      break;
    }
    // On disagreement the newer read becomes the one to match. After 50 tries the last read is
    // returned as is.
    std::memcpy(buffer, again.get(), size_t(read_again) * header_.record_length);
    read = read_again;
  }
  return read;
}

void Table::CheckWritable() const {
  // The index and container checks come before the writability check, so their reason is reported
  // even for a read-only file.
  if (header_.table_flags & kTableHasIndex) {
    throw Error(ErrorCode::kIndexedTable,
                "Table " + name_ +
                    " has a structural index (.cdx) that this engine does not maintain; "
                    "it can be read but not changed");
  }
  if (header_.table_flags & 0x04) {
    throw Error(ErrorCode::kReadOnlyTable, "Table " + name_ + " is a database container");
  }
  if (!writable_) {
    throw Error(ErrorCode::kReadOnlyTable, "Table " + name_ + " is read-only");
  }
}

bool Table::RewriteRecord(uint32_t recno, const std::function<bool(std::string*)>& edit) {
  // The exclusive lock on this record's byte is held from the read to the write, so two rewrites
  // of the same record cannot interleave. If edit returns false, nothing is written.
  platform::ScopedFileLock lock(file_, RecordLockOffset(recno), 1, platform::LockMode::kExclusive);
  std::string record = file_.ReadAt(RecordOffset(recno), header_.record_length);
  if (record.size() != header_.record_length) {
    throw Error(ErrorCode::kCorruptTable,
                "Table " + name_ + " lost record " + std::to_string(recno));
  }
  if (!edit(&record)) return false;
  file_.WriteAt(RecordOffset(recno), record);
  return true;
}

uint32_t Table::Append(const std::function<std::string(DbfHeader*)>& build) {
  platform::ScopedFileLock lock(file_, kHeaderLockOffset, 1, platform::LockMode::kExclusive);
  // The header is read again under the lock because other users may have appended since open. The
  // count and the autoincrement values come from this fresh copy.
  std::string header_bytes = file_.ReadAt(0, header_.header_length);
  DbfHeader fresh = ParseHeader(header_bytes);
  if (fresh.header_length != header_.header_length ||
      fresh.record_length != header_.record_length ||
      fresh.fields.size() != header_.fields.size()) {
    throw Error(ErrorCode::kCorruptTable, "Table " + name_ + " changed its structure while open");
  }
  uint32_t count = RecordsOnDisk(fresh.record_count);
  if (count == 0xFFFFFFFFu) throw Error(ErrorCode::kValueTooLarge, "Table " + name_ + " is full");
  // build may change the fresh header's autoincrement values, which are written back below.
  std::string record = build(&fresh);
  uint32_t recno = count + 1;
  // One extra 0x1A byte follows the record, and the truncation below keeps it as the file's last
  // byte.
  record.push_back('\x1A');
  file_.WriteAt(RecordOffset(recno), record);
  // Bytes left behind by an append that died before its header was written.
  uint64_t end = RecordOffset(recno) + record.size();
  if (file_.Size() > end) file_.Truncate(end);
  platform::CivilTime today = platform::LocalTimeNow();
  // The header is written last. If the process dies before that, the record count is unchanged,
  // and the next append writes over the orphaned record.
  StampCountAndDate(recno, today.year, today.month, today.day, &header_bytes);
  for (size_t i = 0; i < fresh.fields.size(); ++i) {
    if (fresh.fields[i].autoincrement()) {
      // Field descriptors are 32 bytes each and follow the prefix; the next autoincrement value
      // sits at byte 19 of its descriptor.
      WriteLe32(fresh.fields[i].autoinc_next, &header_bytes[kHeaderPrefix + 32 * i + 19]);
    }
  }
  file_.WriteAt(0, header_bytes);
  return recno;
}

void Table::TouchDate() {
  platform::CivilTime today = platform::LocalTimeNow();
  std::string date = file_.ReadAt(1, 3);
  // The date is checked without the lock, so when it is already stamped no lock is taken. The year
  // is stored as the year modulo 100.
  if (date.size() == 3 && uint8_t(date[0]) == today.year % 100 && uint8_t(date[1]) == today.month &&
      uint8_t(date[2]) == today.day) {
    return;
  }
  platform::ScopedFileLock lock(file_, kHeaderLockOffset, 1, platform::LockMode::kExclusive);
  std::string stamp = {char(today.year % 100), char(today.month), char(today.day)};
  file_.WriteAt(1, stamp);
}

}  // namespace vexa::foxtable
