/*
 * Builds the AutomationError exceptions that the automation code throws. RaiseError maps a small
 * error number into a failure code of the 0x800A0000 range with its standard description,
 * RaiseFailure throws a given code, source and description as they are, and Number maps a code of
 * that range back to the small number.
 */
#include "automation/error.h"

#include <cstdio>

#include "platform/codepage/utf.h"

namespace vexa::automation {
namespace {

struct Description {
  int number;
  const char16_t* text;
};

constexpr Description kDescriptions[] = {
    {kErrInvalidCall, u"Invalid procedure call or argument"},
    {kErrOverflow, u"Overflow"},
    {kErrOutOfMemory, u"Out of memory"},
    {kErrSubscript, u"Subscript out of range"},
    {kErrDivisionByZero, u"Division by zero"},
    {kErrTypeMismatch, u"Type mismatch"},
    {kErrObjectNotSet, u"Object variable or With block variable not set"},
    {kErrInvalidUseOfNull, u"Invalid use of Null"},
    {kErrCannotCreate, u"ActiveX component can't create object"},
    {kErrNoSuchMember, u"Object doesn't support this property or method"},
    {kErrArgumentNotOptional, u"Argument not optional"},
    {kErrWrongArguments, u"Wrong number of arguments or invalid property assignment"},
};

}  // namespace

int32_t FailureCodeOf(int number) {
  // Only the low 16 bits are kept: number 13 gives 0x800A000D.
  return static_cast<int32_t>(0x800A0000u + static_cast<uint32_t>(number & 0xFFFF));
}

std::u16string StandardDescription(int number) {
  for (const Description& d : kDescriptions) {
    if (d.number == number) return d.text;
  }
  // Numbers without a table entry get this generic text.
  return u"Application-defined or object-defined error";
}

AutomationError::AutomationError(ErrorInfo info) : info_(std::move(info)) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(info_.code));
  // Built once so that what() can return a stable pointer. It reads as the description, then in
  // parentheses the source and a comma if there is one, and "code 0x800A000D" for number 13.
  what_ = platform::Utf16ToUtf8(info_.description) + " (" +
          (info_.source.empty() ? "" : platform::Utf16ToUtf8(info_.source) + ", ") + "code " +
          code + ")";
}

AutomationError::~AutomationError() = default;

int32_t AutomationError::Number() const {
  auto code = static_cast<uint32_t>(info_.code);
  // Codes outside the 0x800A range are returned whole, so a failure raised with such a code keeps
  // its full value.
  return (code & 0xFFFF0000u) == 0x800A0000u ? static_cast<int32_t>(code & 0xFFFF) : info_.code;
}

const char* AutomationError::what() const noexcept {
  return what_.c_str();
}

void AutomationError::set_source(std::u16string source) {
  *this = AutomationError(ErrorInfo{info_.code, std::move(source), info_.description});
}

void RaiseError(int number) {
  RaiseError(number, StandardDescription(number));
}

void RaiseError(int number, std::u16string description) {
  throw AutomationError(ErrorInfo{FailureCodeOf(number), u"", std::move(description)});
}

void RaiseFailure(int32_t code, std::u16string source, std::u16string description) {
  throw AutomationError(ErrorInfo{code, std::move(source), std::move(description)});
}

}  // namespace vexa::automation
