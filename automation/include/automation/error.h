// The error record that reaches an automation caller, and the run time's error numbers.
//
// A failure inside a member travels as an AutomationError carrying a failure code, a source
// and a description. A run-time error number n has the failure code 0x800A0000 + n; a
// component's own failure keeps the component's code (for example 0x80004005) and text.
// Members throw AutomationError; Object::Invoke passes it on with the source filled in, so
// number and description reach the caller unchanged.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace vexa::automation {

// Run-time error numbers used across the platform.
inline constexpr int kErrInvalidCall = 5;        // Invalid procedure call or argument
inline constexpr int kErrOverflow = 6;           // Overflow
inline constexpr int kErrOutOfMemory = 7;        // Out of memory
inline constexpr int kErrSubscript = 9;          // Subscript out of range
inline constexpr int kErrDivisionByZero = 11;    // Division by zero
inline constexpr int kErrTypeMismatch = 13;      // Type mismatch
inline constexpr int kErrObjectNotSet = 91;      // Object variable or With block variable not set
inline constexpr int kErrInvalidUseOfNull = 94;  // Invalid use of Null
inline constexpr int kErrCannotCreate = 429;     // ActiveX component can't create object
inline constexpr int kErrNoSuchMember = 438;     // Object doesn't support this property or method
inline constexpr int kErrArgumentNotOptional = 449;  // Argument not optional
inline constexpr int kErrWrongArguments = 450;       // Wrong number of arguments or invalid ...

// Failure codes of components.
inline constexpr int32_t kFailUnspecified = static_cast<int32_t>(0x80004005);   // E_FAIL
inline constexpr int32_t kFailNoConnection = static_cast<int32_t>(0x80040200);  // no events

// The failure code of run-time error `number`: 0x800A0000 + number.
int32_t FailureCodeOf(int number);

// The run time's wording of a run-time error ("Overflow" for 6); "Application-defined or
// object-defined error" for a number it has no text for.
std::u16string StandardDescription(int number);

struct ErrorInfo {
  int32_t code = 0;            // failure code
  std::u16string source;       // who raised it: a programmatic identifier or a component
  std::u16string description;  // the text shown to the user
};

class AutomationError : public std::exception {
 public:
  explicit AutomationError(ErrorInfo info);
  ~AutomationError() override;

  const ErrorInfo& info() const { return info_; }
  int32_t code() const { return info_.code; }
  // The run-time error number: n for the code 0x800A0000 + n, else the code itself.
  int32_t Number() const;
  // "description (source, code 0x...)" in UTF-8.
  const char* what() const noexcept override;

  void set_source(std::u16string source);

 private:
  ErrorInfo info_;
  std::string what_;
};

// Throws run-time error `number` with its standard description (or `description` when
// given) and an empty source.
[[noreturn]] void RaiseError(int number);
[[noreturn]] void RaiseError(int number, std::u16string description);
// Throws a component's failure with its own code and text.
[[noreturn]] void RaiseFailure(int32_t code, std::u16string source, std::u16string description);

}  // namespace vexa::automation
