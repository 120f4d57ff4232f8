/*
 * Builds ScriptError exceptions. StandardMessage maps known error constants to fixed texts, and
 * Fail throws with that text or a given one. FromAutomationError turns an automation error into a
 * kErrOleException whose message carries the error code, the source and the description.
 */
#include "script_error.h"

#include <cstdio>

#include "platform/codepage/utf.h"

namespace vexa::vfphost {

std::string StandardMessage(int number) {
  switch (number) {
    case kErrSyntax:
      return "Syntax error.";
    case kErrInvalidArgument:
      return "Function argument value, type, or count is invalid.";
    case kErrUnknownCommand:
      return "Unrecognized command verb.";
    case kErrNotEnoughMemory:
      return "There is not enough memory to complete this operation.";
    case kErrTypeMismatch:
      return "Operator/operand type mismatch.";
    case kErrTooManyArguments:
      return "Too many arguments.";
    case kErrNestingTooDeep:
      return "DO nesting level exceeded.";
    case kErrDivisionByZero:
      return "Division by zero.";
    case kErrOleUnknownName:
      return "OLE error code 0x80020006: Unknown name.";
    case kErrUserThrown:
      return "User Thrown Error.";
    default:
      // Unknown numbers get a generic text, e.g. 1234 gives "Error 1234.".
      return "Error " + std::to_string(number) + ".";
  }
}

void Fail(int number) {
  throw ScriptError(number, StandardMessage(number));
}

void Fail(int number, const std::string& message) {
  throw ScriptError(number, message);
}

ScriptError FromAutomationError(const automation::AutomationError& error) {
  const automation::ErrorInfo& info = error.info();
  std::string code;
  // Codes whose upper 16 bits equal 0x800A are shown as error.Number() in decimal. Any other code
  // is shown as eight hex digits, e.g. 0x80020006 becomes "0x80020006".
  if ((static_cast<uint32_t>(info.code) & 0xFFFF0000u) == 0x800A0000u) {
    code = std::to_string(error.Number());
  } else {
    // Sixteen bytes hold "0x", eight digits and the terminator.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(info.code));
    code = hex;
  }
  std::string source = platform::Utf16ToUtf8(info.source);
  std::string text = "OLE IDispatch exception code " + code;
  // " from SOURCE" is added only when a source is given, e.g. "OLE IDispatch exception code
  // 0x80020006: description".
  if (!source.empty()) text += " from " + source;
  text += ": " + platform::Utf16ToUtf8(info.description);
  return ScriptError(kErrOleException, text);
}

}  // namespace vexa::vfphost
