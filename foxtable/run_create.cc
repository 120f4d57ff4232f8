// CREATE TABLE: writes a new Visual FoxPro free table (and its memo file when it has memo
// fields). The files are written under temporary names and then given their real names by a
// call that fails when the name is taken, so two processes creating one table never mix their
// files and no reader ever sees a half-written header.
#include <filesystem>

#include "dbf_header.h"
#include "folder.h"
#include "foxtable/code_page.h"
#include "memo_file.h"
#include "platform/fs/file.h"
#include "platform/text/ascii.h"
#include "platform/time/civil_time.h"
#include "statements.h"

namespace vexa::foxtable {
namespace {

[[noreturn]] void BadColumn(const ColumnDef& def, const std::string& why) {
  throw Error(ErrorCode::kSyntax, "Column " + def.name + ": " + why);
}

FieldInfo MakeField(const ColumnDef& def) {
  if (def.name.size() > 10) BadColumn(def, "a free table's field names have at most 10 characters");
  FieldInfo field;
  field.name = platform::AsciiUpper(def.name);
  field.type = def.type;
  switch (def.type) {
    case 'C':
    case 'V':
      if (def.length < 1 || def.length > 254) BadColumn(def, "the width must be 1 to 254");
      break;
    case 'N':
    case 'F':
      if (def.length < 1 || def.length > 20) BadColumn(def, "the width must be 1 to 20");
      if (def.decimals < 0 || (def.decimals > 0 && def.decimals > def.length - 2)) {
        BadColumn(def, "too many decimals for the width");
      }
      break;
    case 'B':
      if (def.decimals > 18) BadColumn(def, "at most 18 decimals");
      break;
    default:
      break;
  }
  field.length = uint8_t(def.length);
  field.decimals = uint8_t(def.decimals);
  if (def.nullable) field.flags |= kFieldNullable;
  if (def.type == 'I' || def.type == 'Y' || def.type == 'T') field.flags |= kFieldBinary;
  if (def.type == 'Y') field.decimals = 4;
  return field;
}

// Writes `bytes` to a new temporary file in `folder` and gives it the name `name`, replacing
// a file of that name when `replace`. Returns false when `name` exists and `replace` is false.
// Throws platform::FileError.
bool CreateFile(const std::string& folder, const std::string& name, const std::string& bytes,
                bool replace) {
  platform::File file = platform::File::CreateUnique(folder + "/." + name + ".");
  std::string temp = file.path();
  std::string target = folder + "/" + name;
  bool named = false;
  try {
    file.WriteAt(0, bytes);
    file.Flush();
    file = platform::File();
    if (replace) {
      std::filesystem::rename(temp, target);
      named = true;
    } else {
      named = platform::RenameIfAbsent(temp, target);
    }
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  }
  std::error_code ignored;
  if (!named) std::filesystem::remove(temp, ignored);
  return named;
}

}  // namespace

Result RunCreateTable(const std::string& folder, int ansi_code_page, const Statement& st) {
  if (!IsPlainTableName(st.table)) {
    throw Error(ErrorCode::kSyntax, "Invalid table name " + st.table);
  }
  DbfHeader header;
  for (const ColumnDef& def : st.columns) {
    FieldInfo field = MakeField(def);
    if (header.FindField(field.name) >= 0) BadColumn(def, "the name is used twice");
    header.fields.push_back(std::move(field));
  }
  bool nullable = false;
  for (const FieldInfo& field : header.fields) nullable |= field.nullable() || field.type == 'V';
  if (header.fields.size() > (nullable ? 254u : 255u)) {
    throw Error(ErrorCode::kSyntax, "A table has at most 255 fields");
  }
  platform::CivilTime today = platform::LocalTimeNow();
  header.year = uint8_t(today.year % 100);
  header.month = uint8_t(today.month);
  header.day = uint8_t(today.day);
  header.code_page_mark = MarkOfCodePage(ansi_code_page);
  std::string bytes = BuildHeader(&header) + "\x1A";
  if (header.record_length > 65500) throw Error(ErrorCode::kSyntax, "The record is too long");

  std::string dbf = st.table + ".dbf";
  if (FindFileNoCase(folder, dbf)) {
    throw Error(ErrorCode::kTableExists, "Table " + st.table + " already exists");
  }
  if (header.memo_kind() == MemoKind::kFpt) {
    // A memo file without its table belongs to no one and is replaced.
    std::optional<std::string> stale = FindFileNoCase(folder, st.table + ".fpt");
    std::string fpt = stale ? stale->substr(folder.size() + 1) : st.table + ".fpt";
    CreateFile(folder, fpt, MemoFile::EmptyFpt(), /*replace=*/true);
  }
  if (!CreateFile(folder, dbf, bytes, /*replace=*/false)) {
    throw Error(ErrorCode::kTableExists, "Table " + st.table + " already exists");
  }
  return Result();
}

}  // namespace vexa::foxtable
