// Evaluation of expressions.
#include "automation/error.h"
#include "builtins.h"
#include "interpreter.h"
#include "operators.h"
#include "platform/codepage/utf.h"
#include "platform/text/ascii.h"

namespace vexa::vfphost {

using automation::Dispatch;
using automation::DispId;
using automation::Ref;
using automation::Variant;

namespace {

// GetIdOfName takes UTF-16 names, so each member name is converted from UTF-8 before the lookup.
std::u16string Wide(const std::string& text) {
  return platform::Utf8ToUtf16(text);
}

// Calls member `name` of `object`: 1426 when it has no such member, 1429 when the member
// fails.
Variant InvokeMember(Dispatch& object, const std::string& name, unsigned kind,
                     std::span<Variant> args) {
  // Lookup errors are handled apart from call errors. Only kErrNoSuchMember raised during the name
  // lookup becomes 1426, with the member name in its message. Other lookup errors, and every error
  // from Invoke, go through FromAutomationError.
  DispId id = automation::kDispIdUnknown;
  try {
    id = object.GetIdOfName(Wide(name));
  } catch (const automation::AutomationError& error) {
    if (error.Number() == automation::kErrNoSuchMember) {
      Fail(kErrOleUnknownName, "OLE error code 0x80020006: Unknown name. (" + name + ")");
    }
    throw FromAutomationError(error);
  }
  Ref<Dispatch> keep(&object);  // the member may drop the caller's last reference
  try {
    Variant result = object.Invoke(id, kind, args);
    // A by-reference result is replaced by the value it refers to, so the script receives a plain
    // value.
    return result.IsByRef() ? Variant(result.Deref()) : result;
  } catch (const automation::AutomationError& error) {
    throw FromAutomationError(error);
  }
}

// How an expression is named in "X is not an object".
std::string NameOf(const Expr& expr) {
  // Only names are shown, upper-cased. For (a + b).x the operand is a binary node, so the message
  // reads "Expression is not an object."; for o.x with o holding a number it reads "O is not an
  // object."
  if (expr.kind == Expr::Kind::kVariable || expr.kind == Expr::Kind::kMember ||
      expr.kind == Expr::Kind::kCall || expr.kind == Expr::Kind::kMethodCall) {
    return platform::AsciiUpper(expr.name);
  }
  return "Expression";
}

}  // namespace

// The tree exists only for this call. ParseExpression throws a syntax error, including for tokens
// left after the expression, before anything is evaluated.
Variant Interpreter::Evaluate(std::string_view expression) {
  ExprPtr expr = ParseExpression(expression);
  return Eval(*expr);
}

// A kByRef node met outside an argument list reads like a plain variable. AND and OR go to
// EvalLogical so the right operand can be skipped; every other binary operator evaluates both
// operands before ApplyBinary.
Variant Interpreter::Eval(const Expr& expr) {
  switch (expr.kind) {
    case Expr::Kind::kLiteral:
      return expr.value;
    case Expr::Kind::kVariable:
    case Expr::Kind::kByRef:
      return EvalVariable(expr);
    case Expr::Kind::kCall:
      return EvalCall(expr);
    case Expr::Kind::kMember:
    case Expr::Kind::kMethodCall:
      return EvalMember(expr);
    case Expr::Kind::kUnary:
      return ApplyUnary(expr.op, Eval(*expr.operands[0]));
    case Expr::Kind::kBinary:
      if (expr.op == "AND" || expr.op == "OR") return EvalLogical(expr);
      return ApplyBinary(expr.op, Eval(*expr.operands[0]), Eval(*expr.operands[1]));
  }
  // Reached only for a kind outside the enumerators, and yields an empty Variant.
  return Variant();
}

Variant Interpreter::EvalVariable(const Expr& expr) {
  // Script variables shadow the system objects. _VFP and _SCREEN are consulted only when no scope
  // holds the name, and they are compared after upper-casing.
  if (Variant* variable = scopes_.Find(expr.name)) return *variable;
  std::string upper = platform::AsciiUpper(expr.name);
  if (upper == "_VFP" || upper == "_SCREEN") return SystemObject(upper);
  Fail(kErrVariableNotFound, "Variable '" + upper + "' is not found.");
}

Variant Interpreter::SystemObject(const std::string& upper_name) {
  // Expects the upper-cased name; any name other than "_VFP" yields the _SCREEN object.
  return upper_name == "_VFP" ? Variant(vfp_) : Variant(screen_);
}

// AND and OR stop at the first operand that decides the result; .NULL. counts as unknown.
Variant Interpreter::EvalLogical(const Expr& expr) {
  bool is_and = expr.op == "AND";
  Variant left = Eval(*expr.operands[0]);
  // A non-logical, non-null operand is a type mismatch. This is checked before any short-circuit.
  if (!left.IsNull() && left.type() != automation::VarType::kBool) Fail(kErrTypeMismatch);
  if (!left.IsNull() && left.AsBool() != is_and) return left.AsBool();
  Variant right = Eval(*expr.operands[1]);
  if (!right.IsNull() && right.type() != automation::VarType::kBool) Fail(kErrTypeMismatch);
  if (!right.IsNull() && right.AsBool() != is_and) return right.AsBool();
  if (left.IsNull() || right.IsNull()) return Variant::Null();
  return is_and;
}

Interpreter::Writer Interpreter::WriterFor(const std::string& name) {
  // The frame is resolved now, so the writer later stores into that frame's variable even if the
  // callee declares the same name. If the variable has since been released, FindIn finds nothing
  // and the write is dropped.
  int frame = scopes_.FrameOf(name);
  if (frame < 0)
    Fail(kErrVariableNotFound, "Variable '" + platform::AsciiUpper(name) + "' is not found.");
  return [this, frame, name](const Variant& value) {
    if (Variant* variable = scopes_.FindIn(static_cast<size_t>(frame), name)) {
      *variable = value.Deref();
    }
  };
}

void Interpreter::EvalArguments(std::span<const ExprPtr> exprs, bool plain_variables_by_ref,
                                std::vector<Variant>& values, std::vector<Writer>& writers) {
  // values and writers grow in step, one entry per expression, with an empty Writer for by-value
  // arguments, and callers index them together. A bare name passes by reference only if it already
  // exists; otherwise it is evaluated and fails as variable not found.
  for (const ExprPtr& expr : exprs) {
    bool by_ref = expr->kind == Expr::Kind::kByRef ||
                  (plain_variables_by_ref && expr->kind == Expr::Kind::kVariable &&
                   scopes_.Find(expr->name) != nullptr);
    values.push_back(Eval(*expr));
    writers.push_back(by_ref ? WriterFor(expr->name) : Writer());
  }
}

Variant Interpreter::EvalCall(const Expr& expr) {
  // VARTYPE of a variable that does not exist is "U", not an error.
  if (platform::AsciiUpper(expr.name) == "VARTYPE" && expr.operands.size() == 1 &&
      expr.operands[0]->kind == Expr::Kind::kVariable &&
      scopes_.Find(expr.operands[0]->name) == nullptr) {
    std::string upper = platform::AsciiUpper(expr.operands[0]->name);
    // _VFP and _SCREEN fall through to ordinary evaluation, so VARTYPE sees the system object.
    if (upper != "_VFP" && upper != "_SCREEN") return std::u16string(u"U");
  }
  // Built-ins are looked up before script procedures, so a call to a built-in's name never reaches
  // a procedure of that name. Arity is checked before any argument is evaluated. An @name argument
  // to a built-in arrives as a plain value.
  if (const Builtin* builtin = FindBuiltin(expr.name)) {
    int count = static_cast<int>(expr.operands.size());
    if (count < builtin->min_args || count > builtin->max_args) Fail(kErrInvalidArgument);
    std::vector<Variant> args;
    for (const ExprPtr& operand : expr.operands) args.push_back(Eval(*operand));
    return builtin->function(*this, args);
  }
  if (const Procedure* procedure = FindProcedure(expr.name)) {
    std::vector<Variant> values;
    std::vector<Writer> writers;
    EvalArguments(expr.operands, false, values, writers);
    return CallProcedure(*procedure, std::move(values), std::move(writers));
  }
  // A name that is neither a built-in nor a loaded procedure is reported as a missing program
  // file.
  Fail(kErrFileNotFound, "File '" + expr.name + ".prg' does not exist.");
}

Ref<Dispatch> Interpreter::ObjectOf(const Expr& expr) {
  Variant value = Eval(expr);
  // A null object reference is also "not an object".
  if (value.type() != automation::VarType::kDispatch || !value.AsObject()) {
    Fail(kErrNotAnObject, NameOf(expr) + " is not an object.");
  }
  return value.AsObject();
}

Variant Interpreter::EvalMember(const Expr& expr) {
  // operands[0] is the object and the rest are arguments. A property read (kMember) thus becomes a
  // method-or-get Invoke with no arguments.
  Ref<Dispatch> object = ObjectOf(*expr.operands[0]);
  std::vector<Variant> storage;  // the caller's variables passed by reference, copied
  std::vector<Variant> args;
  std::vector<Writer> writers;
  std::span<const ExprPtr> operands(expr.operands);
  EvalArguments(operands.subspan(1), false, storage, writers);
  args.reserve(storage.size());
  for (size_t i = 0; i < storage.size(); ++i) {
    // By-reference arguments point into storage, which is fully built before any pointer is taken,
    // so no reallocation invalidates them.
    args.push_back(writers[i] ? Variant::ByRef(storage[i]) : storage[i]);
  }
  unsigned kind = automation::kMethod | automation::kGet;
  Variant result = InvokeMember(*object, expr.name, kind, args);
  // Changed values are copied back to the caller's variables only when the member returns
  // normally; an error skips the write-back.
  for (size_t i = 0; i < storage.size(); ++i) {
    if (writers[i]) writers[i](storage[i]);
  }
  return result;
}

void Interpreter::PutMember(const Expr& target, Variant value) {
  Ref<Dispatch> object = ObjectOf(*target.operands[0]);
  // The value is moved into a local so a one-element span can point at it for the kPut call.
  Variant argument = std::move(value);
  InvokeMember(*object, target.name, automation::kPut, std::span<Variant>(&argument, 1));
}

}  // namespace vexa::vfphost
