// The connection string of an ADO connection: "Key=Value" pairs separated by ";".
//
// Keys are matched without regard to case and have the blanks around them removed; so have
// values, unless a value is enclosed in double or single quotes, in which case it is taken as
// written and a doubled quote stands for one quote character. Empty pairs (";;", a final ";")
// are allowed. A repeated key keeps its last value. Keys other than the four below are
// accepted and ignored, as the provider ignores properties it does not use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::ado {

struct ConnectionProperties {
  std::u16string provider;            // "Provider"
  std::u16string data_source;         // "Data Source": the folder of the free tables
  std::u16string password;            // "Password"
  std::u16string collating_sequence;  // "Collating Sequence"
};

// The properties `text` sets; nullopt when it is malformed (a pair without "=", an empty key,
// an unterminated quote, or text after a closing quote).
std::optional<ConnectionProperties> ParseConnectionString(std::u16string_view text);

}  // namespace vexa::ado
