// The .dbf header: parsing it from bytes and building it, for FoxBASE+/dBase III (0x03,
// 0x83), FoxPro 2.x (0xF5) and Visual FoxPro (0x30, 0x31, 0x32) tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::foxtable {

inline constexpr uint8_t kFieldSystem = 0x01;
inline constexpr uint8_t kFieldNullable = 0x02;
inline constexpr uint8_t kFieldBinary = 0x04;
inline constexpr uint8_t kFieldAutoIncrement = 0x08;

inline constexpr uint8_t kTableHasIndex = 0x01;
inline constexpr uint8_t kTableHasMemo = 0x02;

enum class MemoKind { kNone, kFpt, kDbt };

struct FieldInfo {
  std::string name;  // as stored, cut at the first NUL
  char type = 'C';
  uint32_t offset = 0;  // inside the record; the deletion byte is offset 0
  uint8_t length = 0;
  uint8_t decimals = 0;
  uint8_t flags = 0;
  uint32_t autoinc_next = 0;
  uint8_t autoinc_step = 0;
  int null_bit = -1;       // bit in _NullFlags when nullable, else -1
  int varlength_bit = -1;  // bit in _NullFlags of a V or Q field, else -1

  bool nullable() const { return (flags & kFieldNullable) != 0; }
  bool system() const { return (flags & kFieldSystem) != 0; }
  bool autoincrement() const { return (flags & kFieldAutoIncrement) != 0; }
  bool memo() const { return type == 'M' || type == 'G' || type == 'W'; }
};

struct DbfHeader {
  uint8_t version = 0x30;
  uint8_t year = 0, month = 1, day = 1;  // last update, as stored
  uint32_t record_count = 0;
  uint16_t header_length = 0;
  uint16_t record_length = 0;
  uint8_t table_flags = 0;
  uint8_t code_page_mark = 0;
  std::vector<FieldInfo> fields;  // every field, _NullFlags included
  int null_flags_field = -1;      // index of _NullFlags in fields, or -1

  bool visual_foxpro() const { return version >= 0x30 && version <= 0x32; }
  MemoKind memo_kind() const;
  // The user fields (every field but the hidden system ones).
  std::vector<int> UserFields() const;
  int FindField(std::string_view name) const;  // case-insensitive; -1 when absent
};

// The byte count of the fixed part that precedes the field descriptors.
inline constexpr size_t kHeaderPrefix = 32;

// Parses a header. `bytes` holds at least the first 32 bytes and, when it is long enough,
// the whole header (header_length bytes). Throws Error(kCorruptTable / kUnsupported).
DbfHeader ParseHeader(std::string_view bytes);

// The header_length recorded in the first 32 bytes.
uint16_t HeaderLengthOf(std::string_view first32);

// Builds a complete header for the header's fields (offsets, null bits, header and record
// length filled in). Used by CREATE TABLE.
std::string BuildHeader(DbfHeader* header);

// Writes the count and the last-update date into the first 32 bytes of `prefix`.
void StampCountAndDate(uint32_t count, int year, int month, int day, std::string* prefix);

// Builds the 32-byte descriptor of a field (for rewriting an autoincrement next value).
std::string BuildFieldDescriptor(const FieldInfo& field);

uint32_t ReadLe32(const char* p);
void WriteLe32(uint32_t value, char* p);
uint32_t ReadBe32(const char* p);
void WriteBe32(uint32_t value, char* p);

}  // namespace vexa::foxtable
