/*
 * Implements a scriptable object whose members come from a class description. Invoke looks up the
 * member for an id and call kind, binds and converts the arguments, runs the member's handler,
 * copies changed by-reference arguments back to the caller and converts the result.
 * AutomationError, bad_alloc and other std::exception errors all leave Invoke as AutomationError
 * with a source taken from the class's prog_id or name. Each object keeps a cookie-keyed list of
 * event sinks, and RaiseEvent calls them in turn. MakeEventSink turns a plain function into such a
 * sink.
 */
#include "automation/object.h"

#include <algorithm>
#include <new>

#include "automation/conversion.h"
#include "automation/error.h"
#include "automation/type_library.h"
#include "platform/codepage/utf.h"

namespace vexa::automation {
namespace {

// Binds `args` to `params` in order: missing optional arguments take their defaults, the
// rest go into a parameter array, each is converted to its parameter's type.
std::vector<Variant> Bind(std::span<const ParamInfo> params, std::span<Variant> args) {
  // Only the last parameter can be a parameter array, and an empty parameter list has none.
  bool has_array = !params.empty() && params.back().param_array;
  // Example: three parameters ending in an array give two fixed ones.
  size_t fixed = params.size() - (has_array ? 1 : 0);
  // Without a parameter array, extra arguments are an error; with one, any count is accepted.
  if (args.size() > fixed && !has_array) RaiseError(kErrWrongArguments);
  std::vector<Variant> bound;
  bound.reserve(params.size());
  for (size_t i = 0; i < fixed; ++i) {
    const ParamInfo& param = params[i];
    // A short argument list and an explicit missing marker are treated the same. With one argument
    // and three fixed parameters, positions 1 and 2 take defaults.
    if (i >= args.size() || args[i].IsMissing()) {
      if (!param.optional) RaiseError(kErrArgumentNotOptional);
      // A default that is itself missing is passed on unconverted, so the handler still sees it as
      // missing.
      bound.push_back(param.default_value.IsMissing()
                          ? param.default_value
                          : ChangeType(param.default_value, param.type));
    } else {
      // The handler gets converted values, not the caller's references. Changes reach the caller
      // only through WriteBack.
      bound.push_back(ChangeType(args[i], param.type));
    }
  }
  if (has_array) {
    std::vector<Variant> rest;
    // Extra arguments are dereferenced into a plain array, and WriteBack skips parameter arrays.
    // The array is appended even when it is empty.
    for (size_t i = fixed; i < args.size(); ++i) rest.push_back(args[i].Deref());
    bound.push_back(Variant::Array(std::move(rest)));
  }
  return bound;
}

// For a property put, the last argument is the assigned value. It is bound to the last parameter
// regardless of optional rules, and the others bind normally. Example: Item(2) = x gives args {2,
// x}.
std::vector<Variant> BindCall(const MemberInfo& member, std::span<Variant> args) {
  std::span<const ParamInfo> params = member.params;
  if (member.kind != MemberKind::kPropertyPut) return Bind(params, args);
  // A put needs at least the value being assigned.
  if (args.empty()) RaiseError(kErrWrongArguments);
  std::vector<Variant> bound = Bind(params.first(params.size() - 1), args.first(args.size() - 1));
  bound.push_back(ChangeType(args.back(), params.back().type));
  return bound;
}

// Copies the by-reference arguments that the member changed into the caller's variables.
void WriteBack(const MemberInfo& member, std::span<Variant> args,
               const std::vector<Variant>& before, const std::vector<Variant>& after) {
  // bound keeps the caller's order for fixed parameters, so index i refers to the same argument in
  // args, before and after.
  size_t count = std::min({args.size(), member.params.size(), after.size()});
  for (size_t i = 0; i < count; ++i) {
    const ParamInfo& param = member.params[i];
    // Only arguments the caller passed by reference and the handler actually changed are copied.
    // Unchanged ones leave the caller's variable untouched.
    if (param.by_ref && !param.param_array && args[i].IsByRef() &&
        !Identical(before[i], after[i])) {
      args[i].Deref() = after[i];
    }
  }
}

}  // namespace

// Each object reports to its library once here and once in the destructor, so the two calls pair
// up.
Object::Object(const ClassInfo& info) : class_(info) {
  if (class_.library != nullptr) class_.library->ObjectCreated();
}

Object::~Object() {
  if (class_.library != nullptr) class_.library->ObjectDestroyed();
}

// Unknown names raise an error instead of returning kDispIdUnknown.
DispId Object::GetIdOfName(std::u16string_view name) {
  DispId id = class_.IdOfName(name);
  if (id == kDispIdUnknown) RaiseError(kErrNoSuchMember);
  return id;
}

Variant Object::Invoke(DispId id, unsigned kind, std::span<Variant> args) {
  // The source text is built only on the error paths. It uses prog_id, or the class name when
  // prog_id is empty.
  auto source = [this] {
    return platform::Utf8ToUtf16(class_.prog_id.empty() ? class_.name : class_.prog_id);
  };
  Ref<Object> keep_alive(this);  // a handler may drop the caller's last reference
  try {
    const MemberInfo* member = class_.Find(id, kind);
    if (member == nullptr) RaiseError(kErrNoSuchMember);
    std::vector<Variant> bound = BindCall(*member, args);
    // This copy is taken before the handler runs, so WriteBack can tell which arguments it
    // changed.
    std::vector<Variant> before = bound;
    Variant result = member->handler(*this, bound);
    WriteBack(*member, args, before, bound);
    // A kEmpty result type means the member returns nothing, so the handler's result is dropped.
    if (member->result == VarType::kEmpty) return Variant();
    return ChangeType(result, member->result);
  } catch (AutomationError& error) {
    // A source already set by an inner object is kept, and the same error object is rethrown.
    if (error.info().source.empty()) error.set_source(source());
    throw;
  } catch (const std::bad_alloc&) {
    // bad_alloc must be caught before std::exception, which it derives from. Otherwise it would
    // become an unspecified failure.
    throw AutomationError(
        ErrorInfo{FailureCodeOf(kErrOutOfMemory), source(), StandardDescription(kErrOutOfMemory)});
  } catch (const std::exception& error) {
    throw AutomationError(
        ErrorInfo{kFailUnspecified, source(), platform::Utf8ToUtf16(error.what())});
  }
}

// Classes without events leave advising to the base Dispatch. Otherwise each call takes the
// current cookie and advances it.
uint32_t Object::Advise(Ref<Dispatch> sink) {
  if (class_.events.empty()) return Dispatch::Advise(std::move(sink));
  if (!sink) RaiseError(kErrObjectNotSet);
  sinks_.emplace_back(next_cookie_, std::move(sink));
  return next_cookie_++;
}

void Object::Unadvise(uint32_t cookie) {
  auto found = std::find_if(sinks_.begin(), sinks_.end(),
                            [cookie](const auto& entry) { return entry.first == cookie; });
  // An unknown or already removed cookie raises a no-connection failure.
  if (found == sinks_.end()) RaiseFailure(kFailNoConnection, u"", u"No such connection");
  sinks_.erase(found);
}

void Object::RaiseEvent(std::u16string_view name, std::span<Variant> args) {
  Ref<Object> keep_alive(this);  // a handler may drop the last reference to the object
  auto sinks = sinks_;           // or connect and disconnect sinks
  for (auto& [cookie, sink] : sinks) {
    try {
      // The name is resolved separately for each sink. A sink that lacks the event raises in
      // GetIdOfName and is skipped like any other failure.
      sink->Invoke(sink->GetIdOfName(name), kMethod, args);
    } catch (const std::exception&) {
      // A failing sink does not keep the event from the others.
    }
  }
}

namespace {

// Every name gets an id the first time it is asked for, so every event reaches the handler. Ids
// are 1-based positions in names_. Example: "Changed" gives 1, then "Reset" gives 2, then
// "Changed" again gives 1.
class FunctionSink : public Dispatch {
 public:
  using Handler = std::function<void(std::u16string_view, std::span<Variant>)>;
  explicit FunctionSink(Handler handler) : handler_(std::move(handler)) {}

  DispId GetIdOfName(std::u16string_view name) override {
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) return static_cast<DispId>(found - names_.begin()) + 1;
    names_.emplace_back(name);
    return static_cast<DispId>(names_.size());
  }

  // The call kind is ignored and the result is always Empty. Only ids this sink handed out are
  // accepted.
  Variant Invoke(DispId id, unsigned, std::span<Variant> args) override {
    if (id < 1 || static_cast<size_t>(id) > names_.size()) RaiseError(kErrNoSuchMember);
    handler_(names_[static_cast<size_t>(id) - 1], args);
    return Variant();
  }

 private:
  Handler handler_;
  std::vector<std::u16string> names_;
};

}  // namespace

Ref<Dispatch> MakeEventSink(
    std::function<void(std::u16string_view event, std::span<Variant> args)> handler) {
  return Ref<Dispatch>(new FunctionSink(std::move(handler)));
}

}  // namespace vexa::automation
