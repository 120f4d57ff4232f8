// Reading a field of a record into an operand and storing an operand into a record, for
// every field type, with the null flags, the varchar length byte and memo values.
#pragma once

#include <string>

#include "operand.h"
#include "table.h"

namespace vexa::foxtable {

// The value of `field` in `record` (header().record_length bytes). Memo text is read from the
// memo file and kept in `scratch`. A numeric field holding no number reads as null.
Operand ReadField(Table& table, const FieldInfo& field, const char* record, Scratch* scratch);

// True when the null flag of `field` is set in `record`.
bool IsNullIn(const DbfHeader& header, const FieldInfo& field, const char* record);

// Stores `value` (text already in the table's code page) into `field` of `record`, adding
// memo values to the memo file. Throws Error(kTypeMismatch, kValueTooLarge,
// kNullNotAllowed) when the value does not fit the field.
void WriteField(Table& table, const FieldInfo& field, const Operand& value, std::string* record);

// A live record whose fields all hold their empty values (varchar fields empty, not null).
std::string BlankRecord(const DbfHeader& header);

// The FoxPro name of a field type, for messages: "Character", "Numeric", ...
const char* TypeName(char type);

}  // namespace vexa::foxtable
