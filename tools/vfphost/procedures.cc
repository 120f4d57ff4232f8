// Programs, procedures, program files and event handlers.
#include <filesystem>

#include "automation/error.h"
#include "automation/object.h"
#include "interpreter.h"
#include "platform/codepage/utf.h"
#include "platform/fs/windows_path.h"
#include "platform/home/atomic_file.h"
#include "platform/process/current_process.h"
#include "platform/text/ascii.h"
#include "value_format.h"

namespace vexa::vfphost {

using automation::Variant;

namespace {

// Deeper calls than this are refused instead of exhausting the stack.
constexpr size_t kMaxCallDepth = 128;

// Keeps the name of the running program on a stack for error places.
class ProgramName {
 public:
  // Pushes on construction and pops in the destructor, so the name stack stays balanced when a
  // script error unwinds through the running program.
  ProgramName(std::vector<std::string>& names, std::string name) : names_(names) {
    names_.push_back(std::move(name));
  }
  ~ProgramName() { names_.pop_back(); }

 private:
  std::vector<std::string>& names_;
};

}  // namespace

// vfp_ is made with open set to false and read-only ProcessId and Version; screen_ is made with
// open set to true and a writable Caption.
Interpreter::Interpreter(std::ostream& out) : out_(out) {
  vfp_ = PropertyBag::Make(/*open=*/false);
  vfp_->Set(u"ProcessId", platform::CurrentProcessId(), /*read_only=*/true);
  vfp_->Set(u"Version", std::u16string(u"Visual FoxPro 07.00 (vfphost)"), /*read_only=*/true);
  screen_ = PropertyBag::Make(/*open=*/true);
  screen_->Set(u"Caption", std::u16string(u"Microsoft Visual FoxPro"));
}

Interpreter::~Interpreter() {
  // Each event connection is undone before the scopes are cleared, so no sink holding this is left
  // advised. Exceptions from Unadvise are swallowed so the destructor does not throw.
  for (Binding& binding : bindings_) {
    try {
      binding.source->Unadvise(binding.cookie);
    } catch (const std::exception&) {
    }
  }
  bindings_.clear();
  scopes_.Clear();
}

// Procedures are registered before the main block runs, so the main code can call procedures
// defined further down the same text. The program moves into programs_; main stays a valid
// reference because only the owning pointer moves.
void Interpreter::RunMain(std::unique_ptr<Program> program) {
  AddProcedures(*program);
  const Program& main = *program;
  programs_.push_back(std::move(program));
  ProgramName name(program_names_, main.name);
  ExecBlock(main.main);
}

Variant Interpreter::ExecScript(std::string_view text) {
  std::unique_ptr<Program> program = ParseProgram(text, "EXECSCRIPT");
  AddProcedures(*program);
  ProgramName name(program_names_, "EXECSCRIPT");
  Flow flow = ExecBlock(program->main);
  // The result is the RETURN value when the block returned, else .T.
  Variant result = flow == Flow::kReturn ? return_value_ : Variant(true);
  // The parsed program is kept only when it defined procedures; otherwise it is destroyed when
  // this call returns.
  if (!program->procedures.empty()) programs_.push_back(std::move(program));
  return result;
}

void Interpreter::AddProcedures(const Program& program) {
  // A later definition with the same upper-case name replaces an earlier one.
  for (const auto& [key, procedure] : program.procedures) procedures_[key] = procedure;
}

const Procedure* Interpreter::FindProcedure(const std::string& name) const {
  // The lookup ignores case because the keys are stored in upper case.
  auto it = procedures_.find(platform::AsciiUpper(name));
  return it == procedures_.end() ? nullptr : it->second.get();
}

Variant Interpreter::CallProcedure(const Procedure& procedure, std::vector<Variant> args,
                                   std::vector<Writer> writers) {
  // Both limits are checked before a frame is pushed. Fewer arguments than declared are allowed,
  // and only extra ones fail.
  if (scopes_.Depth() >= kMaxCallDepth) Fail(kErrNestingTooDeep);
  if (static_cast<int>(args.size()) > procedure.declared_params) Fail(kErrTooManyArguments);
  // The procedure's shared definition stays alive while it runs, even if redefined.
  std::shared_ptr<const Procedure> keep =
      procedures_.count(platform::AsciiUpper(procedure.name)) != 0
          ? procedures_.at(platform::AsciiUpper(procedure.name))
          : nullptr;
  scopes_.Push(procedure.name, args);
  // The frame is popped by a destructor, so it goes even when the body throws.
  struct PopFrame {
    Scopes& scopes;
    ~PopFrame() { scopes.Pop(); }
  } pop{scopes_};
  // frame is read again after the body to find the by-reference parameters.
  Scopes::Frame& frame = scopes_.Top();
  frame.param_names = procedure.params;
  for (size_t i = 0; i < procedure.params.size(); ++i) {
    // Every named parameter becomes local; one without a matching argument is only declared.
    scopes_.DeclareLocal(procedure.params[i]);
    if (i < args.size()) scopes_.Assign(procedure.params[i]) = args[i];
  }
  Flow flow = ExecBlock(procedure.body);
  Variant result = flow == Flow::kReturn ? return_value_ : Variant(true);
  // Arguments passed by reference take the parameters' final values.
  for (size_t i = 0; i < writers.size() && i < frame.param_names.size(); ++i) {
    // An empty writer marks an argument passed by value.
    if (!writers[i]) continue;
    // Searches only the callee's own frame (depth - 1), so a caller variable with the same name is
    // not written back by mistake.
    if (Variant* value = scopes_.FindIn(scopes_.Depth() - 1, frame.param_names[i])) {
      writers[i](*value);
    }
  }
  return result;
}

std::optional<std::string> Interpreter::ResolveProgramFile(const std::string& name) const {
  // Candidates are the name as given, then, when its last path part has no dot, the name with .prg
  // and with .fxp; e.g. "lib" tries lib, lib.prg and lib.fxp.
  std::vector<std::string> candidates{name};
  std::string base = name.substr(name.find_last_of("\\/") + 1);
  if (base.find('.') == std::string::npos) {
    candidates.push_back(name + ".prg");
    candidates.push_back(name + ".fxp");
  }
  // A name is relative when it starts with neither slash nor backslash and has no drive colon at
  // index 1; only such names are also tried under program_folder_.
  bool relative =
      !name.empty() && name[0] != '/' && name[0] != '\\' && !(name.size() > 1 && name[1] == ':');
  for (const std::string& candidate : candidates) {
    std::vector<std::string> places{candidate};
    if (relative && !program_folder_.empty()) places.push_back(program_folder_ + "/" + candidate);
    for (const std::string& place : places) {
      std::optional<std::string> host = platform::ToHostPath(place);
      std::error_code error;
      // The first candidate that exists as a regular file wins; a filesystem error counts as not
      // found because the error_code form returns false instead of throwing.
      if (host && std::filesystem::is_regular_file(*host, error)) return host;
    }
  }
  return std::nullopt;
}

const Program& Interpreter::LoadProgramFile(const std::string& name) {
  std::optional<std::string> path = ResolveProgramFile(name);
  if (!path) Fail(kErrFileNotFound, "File '" + name + "' does not exist.");
  // Files are cached by resolved host path, so loading the same file again neither parses it nor
  // registers its procedures again.
  auto known = files_.find(*path);
  if (known != files_.end()) return *known->second;
  std::optional<std::string> text = platform::ReadWholeFile(*path);
  if (!text) Fail(kErrFileNotFound, "File '" + name + "' cannot be read.");
  std::unique_ptr<Program> program = ParseProgram(*text, name);
  AddProcedures(*program);
  const Program* loaded = program.get();
  programs_.push_back(std::move(program));
  files_[*path] = loaded;
  return *loaded;
}

void Interpreter::ExecDo(const Statement& statement) {
  std::string name = statement.do_name;
  if (name.empty()) {
    // A parenthesised name is evaluated at run time and must be a string.
    Variant value = Eval(*statement.exprs[0]);
    if (value.type() != automation::VarType::kBstr) Fail(kErrInvalidArgument);
    name = platform::Utf16ToUtf8(value.AsString());
  }
  // With IN, the file is loaded first so its procedures are registered before the lookup below.
  if (statement.in_expr || !statement.in_name.empty()) {
    std::string file = statement.in_name;
    if (statement.in_expr) {
      Variant value = Eval(*statement.in_expr);
      if (value.type() != automation::VarType::kBstr) Fail(kErrInvalidArgument);
      file = platform::Utf16ToUtf8(value.AsString());
    }
    LoadProgramFile(file);
  }
  std::vector<Variant> values;
  std::vector<Writer> writers;
  // WITH passes plain variables by reference, so writers holds a write-back for each such
  // argument.
  EvalArguments(statement.with_args, /*plain_variables_by_ref=*/true, values, writers);
  // A known procedure wins over a program file of the same name.
  if (const Procedure* procedure = FindProcedure(name)) {
    CallProcedure(*procedure, std::move(values), std::move(writers));
    return;
  }
  // A program file is tried only when no IN clause was given.
  if (!statement.in_expr && statement.in_name.empty() && ResolveProgramFile(name)) {
    const Program& program = LoadProgramFile(name);
    // The file's main program runs as a procedure of its own.
    Procedure main;
    main.name = program.name;
    main.declared_params = 0;
    // The parameter count comes from the first PARAMETERS statement at the top level of the main
    // block; without one, any argument fails.
    for (const Statement& line : program.main) {
      if (line.kind == Statement::Kind::kParameters) {
        main.declared_params = static_cast<int>(line.names.size());
        break;
      }
    }
    ProgramName running(program_names_, program.name);
    if (static_cast<int>(values.size()) > main.declared_params) Fail(kErrTooManyArguments);
    scopes_.Push(program.name, values);
    struct PopFrame {
      Scopes& scopes;
      ~PopFrame() { scopes.Pop(); }
    } pop{scopes_};
    ExecBlock(program.main);
    // Unlike CallProcedure, param_names is not assigned here before the body runs; the write-back
    // uses whatever the frame holds once the body has run.
    Scopes::Frame& frame = scopes_.Top();
    for (size_t i = 0; i < writers.size() && i < frame.param_names.size(); ++i) {
      Variant* value = scopes_.FindIn(scopes_.Depth() - 1, frame.param_names[i]);
      if (writers[i] && value != nullptr) writers[i](*value);
    }
    return;
  }
  Fail(kErrFileNotFound, "File '" + name + ".prg' does not exist.");
}

void Interpreter::BindEvents(const automation::Ref<automation::Dispatch>& source,
                             const std::string& prefix, bool unbind) {
  // An existing binding with the same source and the same prefix, ignoring case, is removed first,
  // so binding again replaces the binding instead of adding a second one.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].source == source && platform::EqualsIgnoreCase(bindings_[i].prefix, prefix)) {
      source->Unadvise(bindings_[i].cookie);
      bindings_.erase(bindings_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  // With unbind set, only the removal happens.
  if (unbind) return;
  automation::Ref<automation::Dispatch> sink =
      automation::MakeEventSink([this, prefix](std::u16string_view event, std::span<Variant> args) {
        OnEvent(prefix, event, args);
      });
  uint32_t cookie = source->Advise(sink);
  bindings_.push_back(Binding{source, cookie, prefix});
}

void Interpreter::OnEvent(const std::string& prefix, std::u16string_view event,
                          std::span<Variant> args) {
  // The handler is the procedure named prefix_event, e.g. prefix "oApp" and event "Click" look up
  // OAPP_CLICK.
  const Procedure* procedure = FindProcedure(prefix + "_" + platform::Utf16ToUtf8(event));
  // Events are dropped while a quit or an error is pending, so after one failure no further
  // handlers run.
  if (procedure == nullptr || pending_quit_ || pending_error_) return;
  // The handler takes as many of the event's arguments as it declares.
  if (args.size() > static_cast<size_t>(procedure->declared_params)) {
    args = args.first(static_cast<size_t>(procedure->declared_params));
  }
  std::vector<Variant> values;
  std::vector<Writer> writers;
  for (Variant& arg : args) {
    // Each writer refers to the event's own argument slot, so a handler's change to a parameter
    // flows back to the event source.
    values.push_back(arg.Deref());
    writers.push_back([&arg](const Variant& value) { arg.Deref() = value.Deref(); });
  }
  try {
    // return_value_ is saved and restored, so a handler's RETURN does not replace the value the
    // interrupted code may be about to return.
    Variant saved_return = return_value_;
    CallProcedure(*procedure, std::move(values), std::move(writers));
    return_value_ = saved_return;
  } catch (ScriptError& error) {
    // No exception leaves the handler: every kind is stored in pending_error_ or pending_quit_
    // instead of propagating into the event source's call.
    pending_error_ = std::move(error);
  } catch (const QuitRequest&) {
    pending_quit_ = true;
  } catch (const automation::AutomationError& error) {
    pending_error_ = FromAutomationError(error);
  } catch (const std::exception& error) {
    pending_error_ = ScriptError(kErrInvalidArgument, error.what());
  }
}

}  // namespace vexa::vfphost
