// Interpreter: runs programs (program.h) — statements, expressions, procedures, automation
// objects and their events — in one set of scopes.
//
// Output of ? and ?? goes to the stream given at construction: ? starts a new line, ?? goes
// on in the current one; FinishOutput ends the last line. Errors that a script does not
// catch leave RunMain as ScriptError; QUIT leaves it as QuitRequest.
//
// Events: EVENTHANDLER(oSource, cPrefix) connects to the events of oSource; an event E then
// calls the procedure cPrefix_E with the event's arguments (by reference), when the script
// defines it. Events arrive while the script pumps messages (DOEVENTS, WAIT ... TIMEOUT,
// INKEY) or while an object's member raises them during a call. An error that a handler
// does not catch (or its QUIT) is raised in the main flow after the statement that was
// running when the event arrived.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "program.h"
#include "property_bag.h"
#include "scopes.h"
#include "script_error.h"

namespace vexa::vfphost {

// QUIT: the script asks to end (exit status 0).
struct QuitRequest {};

class Interpreter {
 public:
  explicit Interpreter(std::ostream& out);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Runs the main program of `program` in the main frame; its procedures become callable.
  void RunMain(std::unique_ptr<Program> program);

  // Runs `text` as EXECSCRIPT does: in the scope of the caller, so the variables it assigns
  // stay visible; its procedures become callable. Returns the value of its RETURN, else .T.
  automation::Variant ExecScript(std::string_view text);

  // The value of `expression` in the current scope.
  automation::Variant Evaluate(std::string_view expression);

  // The folder (a host path) in which DO looks for program files after the current one.
  void set_program_folder(std::string folder) { program_folder_ = std::move(folder); }

  // Ends the output's open line, if any.
  void FinishOutput();

  // Connects (or, with `unbind`, disconnects) the events of `source` to the procedures
  // named prefix_Event.
  void BindEvents(const automation::Ref<automation::Dispatch>& source, const std::string& prefix,
                  bool unbind);

  // The number of arguments the running procedure was called with.
  int ArgumentCount() { return static_cast<int>(scopes_.Top().args.size()); }

  // Raises a pending error or QUIT of an event handler.
  void RaisePending();

  // The objects _VFP and _SCREEN.
  automation::Variant SystemObject(const std::string& upper_name);

 private:
  enum class Flow { kNormal, kExit, kLoop, kReturn };
  using Writer = std::function<void(const automation::Variant&)>;

  // Execution (executor.cc).
  Flow ExecBlock(const Block& block);
  Flow ExecStatement(const Statement& statement);
  Flow ExecSimple(const Statement& statement);
  Flow ExecIf(const Statement& statement);
  Flow ExecWhile(const Statement& statement);
  Flow ExecFor(const Statement& statement);
  Flow ExecCase(const Statement& statement);
  Flow ExecTry(const Statement& statement);
  void ExecPrint(const Statement& statement);
  void ExecAssign(const Statement& statement);
  void ExecDo(const Statement& statement);
  void ExecWait(const Statement& statement);
  void ExecParameters(const Statement& statement);
  [[noreturn]] void ExecThrow(const Statement& statement);

  // Procedures and program files (procedures.cc).
  automation::Variant CallProcedure(const Procedure& procedure,
                                    std::vector<automation::Variant> args,
                                    std::vector<Writer> writers);
  const Procedure* FindProcedure(const std::string& name) const;
  void AddProcedures(const Program& program);
  const Program& LoadProgramFile(const std::string& name);
  std::optional<std::string> ResolveProgramFile(const std::string& name) const;
  void OnEvent(const std::string& prefix, std::u16string_view event,
               std::span<automation::Variant> args);

  // Expressions (evaluator.cc).
  automation::Variant Eval(const Expr& expr);
  automation::Variant EvalVariable(const Expr& expr);
  automation::Variant EvalCall(const Expr& expr);
  automation::Variant EvalMember(const Expr& expr);
  automation::Variant EvalLogical(const Expr& expr);
  // The arguments of a call: values, with writers for those passed by reference
  // (`plain_variables_by_ref`: a bare variable name passes by reference too, as DO WITH).
  void EvalArguments(std::span<const ExprPtr> exprs, bool plain_variables_by_ref,
                     std::vector<automation::Variant>& values, std::vector<Writer>& writers);
  automation::Ref<automation::Dispatch> ObjectOf(const Expr& expr);
  void PutMember(const Expr& target, automation::Variant value);
  Writer WriterFor(const std::string& name);

  friend class InterpreterTest;

  std::ostream& out_;
  bool line_open_ = false;
  Scopes scopes_;
  std::string program_folder_;
  std::vector<std::string> program_names_;  // the program running, innermost last

  std::map<std::string, std::shared_ptr<const Procedure>> procedures_;
  std::vector<std::unique_ptr<Program>> programs_;
  std::map<std::string, const Program*> files_;  // loaded program files by host path

  automation::Variant return_value_;
  std::vector<ScriptError> handling_;  // the errors whose CATCH blocks are running

  struct Binding {
    automation::Ref<automation::Dispatch> source;
    uint32_t cookie;
    std::string prefix;
  };
  std::vector<Binding> bindings_;
  std::optional<ScriptError> pending_error_;
  bool pending_quit_ = false;

  automation::Ref<PropertyBag> vfp_;
  automation::Ref<PropertyBag> screen_;
};

}  // namespace vexa::vfphost
