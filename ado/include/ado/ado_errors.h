// The errors of the data-access objects: ADO's own run-time errors and the failures of the
// FoxPro data provider.
//
// ADO's errors carry the failure code 0x800A0000 + number (3021 is 0x800A0BCD), so a caller
// sees the number itself, with ADO's wording. The provider's failures keep the codes an OLE DB
// provider gives (E_FAIL, or DB_E_ERRORSINCOMMAND for a statement it cannot parse), the
// provider's name as their source and a text that names the folder, table, field or token
// concerned.
#pragma once

#include <cstdint>
#include <string>

namespace vexa::ado {

// ADO's run-time errors.
inline constexpr int kAdoInvalidArgument = 3001;    // wrong type, out of range, in conflict
inline constexpr int kAdoNoCurrentRecord = 3021;    // BOF or EOF, no current record
inline constexpr int kAdoItemNotFound = 3265;       // no such field name or ordinal
inline constexpr int kAdoObjectClosed = 3704;       // not allowed while closed
inline constexpr int kAdoObjectOpen = 3705;         // not allowed while open
inline constexpr int kAdoProviderNotFound = 3706;   // unknown provider
inline constexpr int kAdoInvalidConnection = 3709;  // no open connection to run on

// The provider's failure codes.
inline constexpr int32_t kProviderFailure = static_cast<int32_t>(0x80004005);  // E_FAIL
inline constexpr int32_t kErrorsInCommand = static_cast<int32_t>(0x80040E14);  // bad statement

// The source of the provider's failures.
inline constexpr char16_t kProviderSource[] = u"Microsoft OLE DB Provider for Visual FoxPro";

// ADO's wording of its error `number`.
std::u16string AdoErrorDescription(int number);

// Throws ADO's error `number` with its wording; the object raising it adds its identifier as
// the source.
[[noreturn]] void RaiseAdoError(int number);

}  // namespace vexa::ado
