// One open FoxPro table file, shared with other processes.
//
// Readers read records in whole chunks: under a shared lock over the header's and every
// record's lock byte when no writer holds one, otherwise by reading until two reads agree, so
// a reader never sees a half-written record and never waits for a record another user keeps
// locked. Writers rewrite one record in place under its record lock, or append
// under the header lock: the record and the end-of-file mark first, the header (count, date,
// autoincrement values) after it, so a crash between the two leaves the old, valid count.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dbf_header.h"
#include "memo_file.h"
#include "platform/fs/file.h"

namespace vexa::foxtable {

class Table {
 public:
  // Opens the table file at `path` (read-write when allowed, else read-only) and reads its
  // header. Throws Error(kTableNotFound, kCorruptTable, kUnsupported), and
  // platform::FileError when the file cannot be read.
  static Table Open(const std::string& path, std::string name, int ansi_code_page);

  const std::string& name() const { return name_; }
  const DbfHeader& header() const { return header_; }
  int code_page() const { return code_page_; }
  // The memo file, opened on first use. REQUIRES: the table has memo fields.
  MemoFile& memo();

  // Calls `visit` with every record (deleted ones too) and its number, counting from 1. The
  // records are read in chunks, each one whole: under a shared lock over the header's and
  // every record's lock byte when no one holds one of them, else by reading the chunk until
  // two reads agree.
  void ScanRecords(const std::function<void(uint32_t recno, const char* record)>& visit);

  // Throws Error(kIndexedTable / kReadOnlyTable) when this engine must not write the table.
  void CheckWritable() const;

  // Locks record `recno` (counting from 1), reads it, lets `edit` change the bytes and writes
  // them back when `edit` returns true. Returns what `edit` returned.
  // REQUIRES: CheckWritable() passed.
  bool RewriteRecord(uint32_t recno, const std::function<bool(std::string*)>& edit);

  // Appends the record `build` makes from the current header (in which it may advance
  // autoincrement values); returns its record number. REQUIRES: CheckWritable() passed.
  uint32_t Append(const std::function<std::string(DbfHeader*)>& build);

  // Stamps today's date as the last update when it is not already there.
  void TouchDate();

 private:
  Table(std::string name, platform::File file, bool writable, DbfHeader header, int code_page);

  uint32_t ReadChunk(uint32_t first, uint32_t most, char* buffer, uint32_t* count);
  bool ReadChunkLocked(uint32_t first, uint32_t most, char* buffer, uint32_t* count,
                       uint32_t* read);
  uint32_t ReadChunkUnlocked(uint32_t first, uint32_t most, char* buffer, uint32_t* count);
  uint32_t ReadRecordsAt(uint32_t first, uint32_t most, char* buffer, uint32_t* count);
  uint32_t RecordsOnDisk(uint32_t header_count) const;
  uint64_t RecordOffset(uint32_t recno) const;

  std::string name_;
  platform::File file_;
  bool writable_ = false;
  DbfHeader header_;
  int code_page_ = 1252;
  std::optional<MemoFile> memo_;
  bool contended_ = false;  // a shared lock was refused during this scan
};

}  // namespace vexa::foxtable
