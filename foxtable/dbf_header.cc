/*
 * Reads and writes the fixed prefix and field descriptors of a .dbf header. ParseHeader checks the
 * version and reads the 32-byte prefix. It then walks 32-byte descriptors up to the 0x0D
 * terminator, giving each field its running offset inside the record and, for Visual FoxPro
 * tables, its bits in the hidden _NullFlags field. BuildHeader does the reverse: it drops any
 * system fields, adds a fresh _NullFlags when bits are needed, picks the version from the field
 * types and lays out the bytes.
 */
#include "dbf_header.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "foxtable/error.h"
#include "platform/text/ascii.h"

namespace vexa::foxtable {
namespace {

constexpr size_t kDescriptorSize = 32;
// Zero-filled space kept after the terminator in headers built here; it counts in header_length.
constexpr size_t kBacklinkSize = 263;

uint16_t ReadLe16(const char* p) {
  // Little-endian: bytes 0x41 0x01 give 0x0141, which is 321.
  return uint16_t(uint8_t(p[0]) | (uint8_t(p[1]) << 8));
}

void WriteLe16(uint16_t value, char* p) {
  p[0] = char(value & 0xFF);
  p[1] = char(value >> 8);
}

bool SupportedVersion(uint8_t version) {
  switch (version) {
    case 0x03:
    case 0x83:
    case 0xF5:
    case 0x30:
    case 0x31:
    case 0x32:
      return true;
    default:
      return false;
  }
}

// The length a field of fixed size must have, 0 when any length up to 254 is valid.
bool ValidLength(char type, int length) {
  // C, V, Q and the hidden type 0 take any length from 1. N and F take 1 to 20, and M, G and W
  // take 4 or 10. An unlisted type is never valid.
  switch (type) {
    case 'C':
    case 'V':
    case 'Q':
    case '0':
      return length >= 1;
    case 'N':
    case 'F':
      return length >= 1 && length <= 20;
    case 'L':
      return length == 1;
    case 'I':
      return length == 4;
    case 'D':
    case 'T':
    case 'Y':
    case 'B':
      return length == 8;
    case 'M':
    case 'G':
    case 'W':
      return length == 4 || length == 10;
    default:
      return false;
  }
}

[[noreturn]] void Corrupt(const std::string& what) {
  throw Error(ErrorCode::kCorruptTable, "Table header is corrupt: " + what);
}

FieldInfo ParseDescriptor(const char* p, bool visual_foxpro) {
  FieldInfo field;
  // The name area is 11 bytes and need not end in NUL; strnlen stops at 11 either way.
  field.name.assign(p, strnlen(p, 11));
  // The type letter is upper-cased, so a lower-case letter reads as the same type.
  field.type = char(std::toupper(uint8_t(p[11])));
  field.length = uint8_t(p[16]);
  field.decimals = uint8_t(p[17]);
  if (visual_foxpro) {
    field.flags = uint8_t(p[18]);
    // Only Visual FoxPro descriptors carry flags and autoincrement data; older versions keep the
    // defaults of FieldInfo.
    field.autoinc_next = ReadLe32(p + 19);
    field.autoinc_step = uint8_t(p[23]);
  }
  if (!ValidLength(field.type, field.length)) {
    // A known type with an impossible length marks a corrupt file; an unknown type is reported as
    // unsupported instead.
    if (field.type == 'C' || field.type == 'N' || field.type == 'F' || field.type == 'L' ||
        field.type == 'I' || field.type == 'D' || field.type == 'T' || field.type == 'Y' ||
        field.type == 'B' || field.type == 'M' || field.type == 'G' || field.type == 'W') {
      Corrupt("field " + field.name + " has a length of " + std::to_string(field.length));
    }
    throw Error(ErrorCode::kUnsupported, "Field " + field.name + " has the type '" +
                                             std::string(1, field.type) +
                                             "', which this engine does not read");
  }
  // For example, N with length 4 and 4 decimals is rejected, while length 5 with 2 decimals
  // passes; 0 decimals always passes.
  if ((field.type == 'N' || field.type == 'F') && field.decimals >= field.length &&
      field.decimals > 0) {
    Corrupt("field " + field.name + " has more decimals than digits");
  }
  return field;
}

// Gives every V/Q field its varlength bit and every nullable field its null bit, in field
// order, the varlength bit first; returns the number of bits used.
int AssignNullBits(DbfHeader* header) {
  // Bits are handed out in field order. A nullable V field A followed by a nullable N field B give
  // A varlength 0, A null 1 and B null 2, and the function returns 3.
  int bit = 0;
  for (FieldInfo& field : header->fields) {
    if (field.system()) continue;
    if (field.type == 'V' || field.type == 'Q') field.varlength_bit = bit++;
    if (field.nullable()) field.null_bit = bit++;
  }
  return bit;
}

}  // namespace

uint32_t ReadLe32(const char* p) {
  // Little-endian: bytes 00 01 00 00 give 256.
  return uint32_t(uint8_t(p[0])) | (uint32_t(uint8_t(p[1])) << 8) |
         (uint32_t(uint8_t(p[2])) << 16) | (uint32_t(uint8_t(p[3])) << 24);
}

void WriteLe32(uint32_t value, char* p) {
  for (int i = 0; i < 4; ++i) p[i] = char((value >> (8 * i)) & 0xFF);
}

uint32_t ReadBe32(const char* p) {
  // Big-endian, the reverse of ReadLe32: bytes 00 00 01 00 give 256.
  return (uint32_t(uint8_t(p[0])) << 24) | (uint32_t(uint8_t(p[1])) << 16) |
         (uint32_t(uint8_t(p[2])) << 8) | uint32_t(uint8_t(p[3]));
}

void WriteBe32(uint32_t value, char* p) {
  for (int i = 0; i < 4; ++i) p[i] = char((value >> (24 - 8 * i)) & 0xFF);
}

MemoKind DbfHeader::memo_kind() const {
  for (const FieldInfo& field : fields) {
    // Version 0x83 tables use a .dbt memo file; any other version with a memo field uses .fpt.
    if (field.memo()) return version == 0x83 ? MemoKind::kDbt : MemoKind::kFpt;
  }
  return MemoKind::kNone;
}

std::vector<int> DbfHeader::UserFields() const {
  std::vector<int> result;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].system()) result.push_back(int(i));
  }
  return result;
}

int DbfHeader::FindField(std::string_view name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& field_name = fields[i].name;
    // System fields are skipped, so _NullFlags can never be found by name from a statement.
    if (!fields[i].system() && platform::EqualsIgnoreCase(field_name, name)) {
      return int(i);
    }
  }
  return -1;
}

uint16_t HeaderLengthOf(std::string_view first32) {
  return ReadLe16(first32.data() + 8);
}

DbfHeader ParseHeader(std::string_view bytes) {
  if (bytes.size() < kHeaderPrefix) Corrupt("the file is shorter than a header");
  DbfHeader header;
  header.version = uint8_t(bytes[0]);
  if (!SupportedVersion(header.version)) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", header.version);
    throw Error(ErrorCode::kUnsupported,
                std::string("Table version ") + buf + " is not a FoxPro table this engine reads");
  }
  header.year = uint8_t(bytes[1]);
  header.month = uint8_t(bytes[2]);
  header.day = uint8_t(bytes[3]);
  header.record_count = ReadLe32(bytes.data() + 4);
  header.header_length = ReadLe16(bytes.data() + 8);
  header.record_length = ReadLe16(bytes.data() + 10);
  header.table_flags = uint8_t(bytes[28]);
  header.code_page_mark = uint8_t(bytes[29]);
  // header_length must leave room for at least the terminator after the prefix. The given bytes
  // must cover the whole header, or the table is reported as corrupt.
  if (header.header_length < kHeaderPrefix + 1 || bytes.size() < header.header_length) {
    Corrupt("header length " + std::to_string(header.header_length));
  }
  size_t pos = kHeaderPrefix;
  // Byte 0 of every record is the deletion flag, so the first field starts at offset 1.
  uint32_t offset = 1;
  while (pos < header.header_length && bytes[pos] != '\x0D') {
    // A descriptor that would run past header_length means the terminator is missing.
    if (pos + kDescriptorSize > header.header_length) Corrupt("unterminated field list");
    FieldInfo field = ParseDescriptor(bytes.data() + pos, header.visual_foxpro());
    field.offset = offset;
    offset += field.length;
    // _NullFlags is recognised by type 0 and its name, and is flagged as a system field so that
    // UserFields and FindField skip it.
    if (field.type == '0' && platform::EqualsIgnoreCase(field.name, "_NullFlags")) {
      field.flags |= kFieldSystem;
      header.null_flags_field = int(header.fields.size());
    }
    header.fields.push_back(std::move(field));
    pos += kDescriptorSize;
  }
  if (header.fields.empty()) Corrupt("no fields");
  // record_length may exceed the fields' total but not fall short of it. For example, fields of 20
  // bytes end at offset 21, so record_length must be at least 21.
  if (offset > header.record_length) {
    Corrupt("record length " + std::to_string(header.record_length) +
            " is shorter than its fields");
  }
  int bits = header.visual_foxpro() ? AssignNullBits(&header) : 0;
  // Nullable and varlength bits need a _NullFlags field wide enough. For example, 9 bits need a
  // field of at least 2 bytes.
  if (bits > 0 &&
      (header.null_flags_field < 0 || header.fields[header.null_flags_field].length * 8 < bits)) {
    Corrupt("the _NullFlags field is missing or too short");
  }
  return header;
}

std::string BuildHeader(DbfHeader* header) {
  bool has_varchar = false, has_autoinc = false, has_memo = false;
  // Old system fields are removed first, so a header parsed from disk gets one fresh _NullFlags
  // rather than two.
  header->fields.erase(std::remove_if(header->fields.begin(), header->fields.end(),
                                      [](const FieldInfo& f) { return f.system(); }),
                       header->fields.end());
  header->null_flags_field = -1;
  for (const FieldInfo& field : header->fields) {
    // W counts here only for the version choice, not for the null bits.
    has_varchar |= field.type == 'V' || field.type == 'Q' || field.type == 'W';
    has_autoinc |= field.autoincrement();
    has_memo |= field.memo();
  }
  int bits = AssignNullBits(header);
  if (bits > 0) {
    FieldInfo flags;
    flags.name = "_NullFlags";
    flags.type = '0';
    // Bits round up to whole bytes; for example, 9 bits give a field length of 2.
    flags.length = uint8_t((bits + 7) / 8);
    flags.flags = kFieldSystem | kFieldBinary;
    header->null_flags_field = int(header->fields.size());
    header->fields.push_back(flags);
  }
  // Any V, Q or W field gives 0x32; otherwise any autoincrement field gives 0x31; otherwise 0x30.
  header->version = has_varchar ? 0x32 : has_autoinc ? 0x31 : 0x30;
  header->table_flags = has_memo ? kTableHasMemo : 0;
  uint32_t offset = 1;
  for (FieldInfo& field : header->fields) {
    field.offset = offset;
    offset += field.length;
  }
  header->record_length = uint16_t(offset);
  // For example, three user fields plus _NullFlags give 32 + 4 * 32 + 1 + 263 = 424 bytes.
  header->header_length =
      uint16_t(kHeaderPrefix + kDescriptorSize * header->fields.size() + 1 + kBacklinkSize);
  // Starting from zeros leaves every prefix byte not written below, and the area after the
  // terminator, at zero.
  std::string bytes(header->header_length, '\0');
  bytes[0] = char(header->version);
  bytes[1] = char(header->year);
  bytes[2] = char(header->month);
  bytes[3] = char(header->day);
  WriteLe32(header->record_count, &bytes[4]);
  WriteLe16(header->header_length, &bytes[8]);
  WriteLe16(header->record_length, &bytes[10]);
  bytes[28] = char(header->table_flags);
  bytes[29] = char(header->code_page_mark);
  size_t pos = kHeaderPrefix;
  for (const FieldInfo& field : header->fields) {
    std::string descriptor = BuildFieldDescriptor(field);
    bytes.replace(pos, kDescriptorSize, descriptor);
    pos += kDescriptorSize;
  }
  // The terminator goes right after the last descriptor; the bytes after it stay zero.
  bytes[pos] = '\x0D';
  return bytes;
}

std::string BuildFieldDescriptor(const FieldInfo& field) {
  std::string d(kDescriptorSize, '\0');
  // Names are cut to 10 bytes, so byte 10 of the descriptor always stays NUL.
  std::memcpy(&d[0], field.name.data(), std::min<size_t>(field.name.size(), 10));
  d[11] = field.type;
  WriteLe32(field.offset, &d[12]);
  d[16] = char(field.length);
  d[17] = char(field.decimals);
  d[18] = char(field.flags);
  WriteLe32(field.autoinc_next, &d[19]);
  d[23] = char(field.autoinc_step);
  return d;
}

// The year field is one byte, so year is stored modulo 100. The prefix must hold at least 8 bytes.
void StampCountAndDate(uint32_t count, int year, int month, int day, std::string* prefix) {
  (*prefix)[1] = char(year % 100);
  (*prefix)[2] = char(month);
  (*prefix)[3] = char(day);
  WriteLe32(count, &(*prefix)[4]);
}

}  // namespace vexa::foxtable
