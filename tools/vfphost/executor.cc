// Execution of statements.
#include <chrono>
#include <cmath>
#include <new>

#include "automation/error.h"
#include "interpreter.h"
#include "operators.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"
#include "platform/ui/message_queue.h"
#include "value_format.h"

namespace vexa::vfphost {

using automation::Variant;
using Kind = Statement::Kind;

// Pending event errors and QUIT are raised before the statement's flow is honoured, so they win
// over that statement's EXIT or RETURN. A statement that throws never reaches this check.
Interpreter::Flow Interpreter::ExecBlock(const Block& block) {
  for (const Statement& statement : block) {
    Flow flow = ExecStatement(statement);
    RaisePending();
    if (flow != Flow::kNormal) return flow;
  }
  return Flow::kNormal;
}

// Runs one statement; an error leaving it learns the statement's place.
Interpreter::Flow Interpreter::ExecStatement(const Statement& statement) {
  // The place is set only once. The innermost ExecStatement sees the error first, so the error
  // keeps the deepest statement. In the main program the top frame's procedure is empty, and the
  // innermost program name is used instead.
  auto place = [&](ScriptError& error) {
    if (!error.HasPlace()) {
      std::string where = scopes_.Top().procedure;
      if (where.empty() && !program_names_.empty()) where = program_names_.back();
      error.SetPlace(statement.line, statement.text, where);
    }
  };
  try {
    // A parse error stored on the statement is raised only when the statement runs, so an
    // unreached bad line does not stop the program.
    if (statement.error_number != 0) Fail(statement.error_number, statement.error_message);
    switch (statement.kind) {
      case Kind::kIf:
        return ExecIf(statement);
      case Kind::kWhile:
        return ExecWhile(statement);
      case Kind::kFor:
        return ExecFor(statement);
      case Kind::kCase:
        return ExecCase(statement);
      case Kind::kTry:
        return ExecTry(statement);
      default:
        return ExecSimple(statement);
    }
  } catch (ScriptError& error) {
    place(error);
    throw;
  } catch (const automation::AutomationError& automation_error) {
    ScriptError error = FromAutomationError(automation_error);
    place(error);
    throw error;
  } catch (const std::bad_alloc&) {
    ScriptError error(kErrNotEnoughMemory, StandardMessage(kErrNotEnoughMemory));
    place(error);
    throw error;
  } catch (const std::exception& failure) {
    // A platform service failed (an unreadable settings file, ...).
    ScriptError error(kErrInvalidArgument, failure.what());
    place(error);
    throw error;
  }
}

Interpreter::Flow Interpreter::ExecSimple(const Statement& statement) {
  switch (statement.kind) {
    case Kind::kIgnored:
    case Kind::kInvalid:
      break;
    case Kind::kAssign:
      ExecAssign(statement);
      break;
    case Kind::kStore: {
      Variant value = Eval(*statement.exprs[0]);
      // The expression is evaluated once, and the same value is stored into each name.
      for (const std::string& name : statement.names) scopes_.Assign(name) = value;
      break;
    }
    case Kind::kPrint:
      ExecPrint(statement);
      break;
    case Kind::kExpression:
      Eval(*statement.exprs[0]);
      break;
    case Kind::kLocal:
      for (const std::string& name : statement.names) scopes_.DeclareLocal(name);
      break;
    case Kind::kPrivate:
      for (const std::string& name : statement.names) scopes_.DeclarePrivate(name);
      break;
    case Kind::kPublic:
      for (const std::string& name : statement.names) scopes_.DeclarePublic(name);
      break;
    case Kind::kParameters:
      ExecParameters(statement);
      break;
    case Kind::kRelease:
      for (const std::string& name : statement.names) {
        if (!scopes_.Release(name)) {
          Fail(kErrVariableNotFound, "Variable '" + platform::AsciiUpper(name) + "' is not found.");
        }
      }
      break;
    case Kind::kExit:
      return Flow::kExit;
    case Kind::kLoop:
      return Flow::kLoop;
    case Kind::kReturn:
      // A bare RETURN yields .T. The value waits in return_value_ for the caller that sees
      // Flow::kReturn.
      return_value_ = statement.exprs.empty() ? Variant(true) : Eval(*statement.exprs[0]);
      return Flow::kReturn;
    case Kind::kQuit:
      throw QuitRequest{};
    case Kind::kDoEvents:
      platform::PumpMessages();
      break;
    case Kind::kWait:
      ExecWait(statement);
      break;
    case Kind::kDo:
      ExecDo(statement);
      break;
    case Kind::kError: {
      Variant value = Eval(*statement.exprs[0]);
      if (IsNumeric(value)) {
        double number = NumberOf(value);
        // The negated test also rejects NaN. A fractional number is truncated, so ERROR 12.7
        // raises error 12. A string raises the user error with that text, and any other type is an
        // invalid argument.
        if (!(number >= 1 && number <= 32767)) Fail(kErrInvalidArgument);
        Fail(static_cast<int>(number));
      }
      if (value.type() != automation::VarType::kBstr) Fail(kErrInvalidArgument);
      Fail(kErrUserError, platform::Utf16ToUtf8(value.AsString()));
    }
    case Kind::kThrow:
      // ExecThrow never returns, so control does not reach the default label.
      ExecThrow(statement);
    default:
      break;
  }
  return Flow::kNormal;
}

void Interpreter::ExecAssign(const Statement& statement) {
  // The right side is evaluated before the target's object, so side effects of the value come
  // first. Anything but a member target is assigned by name through scopes_.
  Variant value = Eval(*statement.exprs[0]);
  if (statement.target->kind == Expr::Kind::kMember) {
    PutMember(*statement.target, std::move(value));
  } else {
    scopes_.Assign(statement.target->name) = std::move(value);
  }
}

void Interpreter::ExecPrint(const Statement& statement) {
  std::string line;
  for (size_t i = 0; i < statement.exprs.size(); ++i) {
    if (i > 0) line += ' ';
    line += FormatValue(Eval(*statement.exprs[i]));
  }
  if (!statement.flag && line_open_) out_ << '\n';
  out_ << line;
  out_.flush();
  line_open_ = true;
}

void Interpreter::FinishOutput() {
  if (line_open_) out_ << '\n';
  out_.flush();
  line_open_ = false;
}

Interpreter::Flow Interpreter::ExecIf(const Statement& statement) {
  bool condition = IsTrue(Eval(*statement.exprs[0]));
  // blocks[1] is the ELSE block, used whenever the condition is not true.
  return ExecBlock(statement.blocks[condition ? 0 : 1]);
}

Interpreter::Flow Interpreter::ExecWhile(const Statement& statement) {
  while (IsTrue(Eval(*statement.exprs[0]))) {
    Flow flow = ExecBlock(statement.blocks[0]);
    // LOOP simply ends the block, and the condition is tested again.
    if (flow == Flow::kExit) break;
    if (flow == Flow::kReturn) return flow;
  }
  return Flow::kNormal;
}

Interpreter::Flow Interpreter::ExecFor(const Statement& statement) {
  const std::string& name = statement.names[0];
  // Start, end and step are evaluated once, so later changes to them do not matter. The counter is
  // reread from the variable on each pass, so the body may move it. FOR i = 1 TO 3 runs the body
  // with 1, 2, 3 and stops with i at 4; STEP -1 from 3 to 1 runs 3, 2, 1 and stops at 0.
  double value = NumberOf(Eval(*statement.exprs[0]));
  double last = NumberOf(Eval(*statement.exprs[1]));
  double step = statement.exprs.size() > 2 ? NumberOf(Eval(*statement.exprs[2])) : 1;
  if (step == 0) Fail(kErrInvalidArgument, "FOR ... STEP 0 never ends.");
  scopes_.Assign(name) = value;
  for (;;) {
    value = NumberOf(scopes_.Assign(name));
    if (step > 0 ? value > last : value < last) break;
    Flow flow = ExecBlock(statement.blocks[0]);
    if (flow == Flow::kExit) break;
    if (flow == Flow::kReturn) return flow;
    Variant& counter = scopes_.Assign(name);
    counter = NumberOf(counter) + step;
  }
  return Flow::kNormal;
}

Interpreter::Flow Interpreter::ExecCase(const Statement& statement) {
  for (size_t i = 0; i < statement.exprs.size(); ++i) {
    // Only the first true CASE runs. A null expression slot is skipped, and an OTHERWISE block is
    // the extra block beyond exprs.
    if (statement.exprs[i] && IsTrue(Eval(*statement.exprs[i]))) {
      return ExecBlock(statement.blocks[i]);
    }
  }
  if (statement.blocks.size() > statement.exprs.size()) return ExecBlock(statement.blocks.back());
  return Flow::kNormal;
}

namespace {

Variant MakeExceptionObject(const ScriptError& error) {
  // Takes a snapshot of the error in a closed bag for the CATCH variable. Details is always empty,
  // and UserValue carries the THROW value.
  automation::Ref<PropertyBag> bag = PropertyBag::Make(/*open=*/false);
  bag->Set(u"ErrorNo", static_cast<int32_t>(error.number()));
  bag->Set(u"Message", platform::Utf8ToUtf16(error.message()));
  bag->Set(u"LineNo", static_cast<int32_t>(error.line()));
  bag->Set(u"LineContents", platform::Utf8ToUtf16(error.line_text()));
  bag->Set(u"Procedure", platform::Utf8ToUtf16(error.procedure()));
  bag->Set(u"Details", std::u16string());
  bag->Set(u"UserValue", error.user_value());
  return Variant(bag);
}

}  // namespace

// blocks[0] is TRY, blocks[1] is CATCH and blocks[2] is FINALLY; flag says a CATCH exists. FINALLY
// runs on every ScriptError path, and its own non-normal flow overrides the TRY or CATCH flow. A
// QuitRequest is not caught here, so FINALLY is skipped for QUIT.
Interpreter::Flow Interpreter::ExecTry(const Statement& statement) {
  Flow flow = Flow::kNormal;
  auto run_finally = [&] {
    Flow after = ExecBlock(statement.blocks[2]);
    if (after != Flow::kNormal) flow = after;
  };
  try {
    flow = ExecBlock(statement.blocks[0]);
  } catch (const ScriptError& error) {
    if (!statement.flag) {
      run_finally();
      throw;
    }
    if (!statement.names.empty()) scopes_.Assign(statement.names[0]) = MakeExceptionObject(error);
    // The error is recorded while CATCH runs so a bare THROW can rethrow it. It is popped on both
    // the normal and the throwing exit.
    handling_.push_back(error);
    try {
      flow = ExecBlock(statement.blocks[1]);
    } catch (const ScriptError&) {
      handling_.pop_back();
      run_finally();
      throw;
    }
    handling_.pop_back();
  }
  run_finally();
  return flow;
}

void Interpreter::ExecThrow(const Statement& statement) {
  if (statement.exprs.empty()) {
    // A bare THROW rethrows a copy of the innermost handled error; outside any CATCH it raises the
    // user-thrown error.
    if (!handling_.empty()) throw ScriptError(handling_.back());
    Fail(kErrUserThrown);
  }
  ScriptError error(kErrUserThrown, StandardMessage(kErrUserThrown));
  error.set_user_value(Eval(*statement.exprs[0]));
  throw error;
}

void Interpreter::ExecWait(const Statement& statement) {
  // exprs[0] is the timeout and exprs[1] is the text. With no timeout, or one that is zero,
  // negative or NaN, messages are pumped once. The timeout is capped at one day, 86,400,000 ms;
  // 1.5 seconds waits 1500 ms.
  if (statement.exprs[1]) Eval(*statement.exprs[1]);  // the text: no window to show it in
  if (!statement.exprs[0]) {
    platform::PumpMessages();
    return;
  }
  double seconds = NumberOf(Eval(*statement.exprs[0]));
  if (!(seconds > 0)) {
    platform::PumpMessages();
    return;
  }
  if (seconds > 86400) seconds = 86400;
  platform::PumpMessagesFor(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
}

void Interpreter::ExecParameters(const Statement& statement) {
  Scopes::Frame& frame = scopes_.Top();
  // More arguments than names is an error. Fewer leave the trailing names declared but unassigned.
  // flag makes the names local (LPARAMETERS) instead of private.
  if (frame.args.size() > statement.names.size()) Fail(kErrTooManyArguments);
  frame.param_names = statement.names;
  std::vector<Variant> args = frame.args;
  for (size_t i = 0; i < statement.names.size(); ++i) {
    if (statement.flag) {
      scopes_.DeclareLocal(statement.names[i]);
    } else {
      scopes_.DeclarePrivate(statement.names[i]);
    }
    if (i < args.size()) scopes_.Assign(statement.names[i]) = args[i];
  }
}

void Interpreter::RaisePending() {
  // QUIT takes priority over a pending error. Each flag is cleared before throwing, so it is
  // raised only once.
  if (pending_quit_) {
    pending_quit_ = false;
    throw QuitRequest{};
  }
  if (pending_error_) {
    ScriptError error = std::move(*pending_error_);
    pending_error_.reset();
    throw error;
  }
}

}  // namespace vexa::vfphost
