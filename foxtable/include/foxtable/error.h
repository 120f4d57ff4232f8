// The errors of the free-table engine.
//
// Every failure of the engine is thrown as foxtable::Error: a code that says what kind of
// failure it is (so a caller such as a data-access layer can map it to its own numbers) and
// a message that names the table, field or token concerned.
#pragma once

#include <stdexcept>
#include <string>

namespace vexa::foxtable {

enum class ErrorCode {
  kFolderNotFound,  // the data folder does not exist or is not a folder
  kTableNotFound,   // no table of that name in the folder
  kTableExists,     // CREATE TABLE of a name that is taken
  kSyntax,          // the statement cannot be parsed
  kParameterCount,  // the number of ? placeholders differs from the values bound
  kUnknownField,    // a column that the table does not have
  kTypeMismatch,    // operands or a stored value of the wrong type
  kValueTooLarge,   // a value that does not fit its field
  kNullNotAllowed,  // null stored into a field that does not accept null
  kReadOnlyField,   // a value given for an autoincrement field
  kIndexedTable,    // a write to a table with a structural index
  kReadOnlyTable,   // a write to a table that could only be opened for reading
  kCorruptTable,    // a header or memo file that does not follow the format
  kUnsupported,     // a version, field type or code page this engine does not handle
  kCodePage,        // text that cannot be represented in the table's code page
  kIo,              // the operating system refused a read or a write
};

class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

}  // namespace vexa::foxtable
