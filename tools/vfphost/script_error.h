// ScriptError: a run-time error of a script, with the error numbers and texts of the FoxPro
// run time, and where it happened. Errors of automation objects become script errors here
// too, so that TRY ... CATCH sees one kind of error.
#pragma once

#include <stdexcept>
#include <string>

#include "automation/error.h"
#include "automation/variant.h"

namespace vexa::vfphost {

// Error numbers used by the interpreter (those of the FoxPro run time).
enum ErrorNumber : int {
  kErrFileNotFound = 1,         // File 'x' does not exist.
  kErrSyntax = 10,              // Syntax error.
  kErrInvalidArgument = 11,     // Function argument value, type, or count is invalid.
  kErrVariableNotFound = 12,    // Variable 'x' is not found.
  kErrUnknownCommand = 16,      // Unrecognized command verb.
  kErrNotEnoughMemory = 43,     // There is not enough memory to complete this operation.
  kErrTypeMismatch = 107,       // Operator/operand type mismatch.
  kErrUserError = 1098,         // the text of an ERROR "text" command
  kErrTooManyArguments = 1229,  // Too many arguments.
  kErrNestingTooDeep = 1240,    // DO nesting level exceeded.
  kErrDivisionByZero = 1307,    // Division by zero.
  kErrOleUnknownName = 1426,    // OLE error code 0x80020006: Unknown name.
  kErrOleException = 1429,      // OLE IDispatch exception code N from SOURCE: TEXT
  kErrClassNotFound = 1733,     // Class definition X is not found.
  kErrNotAnObject = 1924,       // X is not an object.
  kErrUserThrown = 2071,        // User Thrown Error.
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int number, const std::string& message)
      : std::runtime_error(message), number_(number) {}

  int number() const { return number_; }
  std::string message() const { return what(); }

  // Where the error arose: line number within its text (0 while unknown), the line's code
  // and the procedure ("" for the main program).
  int line() const { return line_; }
  const std::string& line_text() const { return line_text_; }
  const std::string& procedure() const { return procedure_; }
  bool HasPlace() const { return line_ != 0; }
  void SetPlace(int line, std::string text, std::string procedure) {
    line_ = line;
    line_text_ = std::move(text);
    procedure_ = std::move(procedure);
  }

  // THROW's value; Empty for other errors.
  const automation::Variant& user_value() const { return user_value_; }
  void set_user_value(automation::Variant value) { user_value_ = std::move(value); }

  // Set for a text that ends inside an open block (IF without ENDIF, ...): more lines could
  // complete it, which the interactive prompt uses to read on.
  bool incomplete() const { return incomplete_; }
  void set_incomplete() { incomplete_ = true; }

 private:
  int number_;
  int line_ = 0;
  std::string line_text_;
  std::string procedure_;
  automation::Variant user_value_;
  bool incomplete_ = false;
};

// The standard message of error `number` for the numbers above that take no argument.
std::string StandardMessage(int number);

// Throws error `number` with its standard message.
[[noreturn]] void Fail(int number);
[[noreturn]] void Fail(int number, const std::string& message);

// The script error for a failure raised by an automation member: 1429 with the member's
// error number (or failure code), source and description.
ScriptError FromAutomationError(const automation::AutomationError& error);

}  // namespace vexa::vfphost
