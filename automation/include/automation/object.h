// Object: the base of automation objects implemented in C++, dispatching calls through
// their class description (class_info.h).
//
// Invoke finds the member, binds the arguments (missing optional ones take their defaults,
// the rest go into the parameter array, each is converted to its declared type), runs the
// handler, writes changed by-reference arguments back into the caller's variables and
// converts the result. Errors: 438 for an unknown member, 449 for a missing argument, 450 for
// too many, and the conversion errors (13, 6, 94) for arguments of the wrong type. An
// AutomationError raised by the handler reaches the caller with its number and description
// intact (an empty source becomes the class's programmatic identifier); any other exception
// becomes E_FAIL with its text.
//
// Events: callers connect sinks with Advise; RaiseEvent calls every sink in turn and waits
// for it. A sink's failure does not stop the event reaching the other sinks and is not
// reported to the raiser. The object holds its sinks until they are unadvised or the object
// goes; a sink that must not keep the object alive holds only a plain pointer to it.
//
// Objects are made with MakeRef and live on the heap only: a call holds a reference to the
// object while it runs, so that a member may drop the caller's last reference safely.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/class_info.h"
#include "automation/dispatch.h"
#include "automation/variant.h"

namespace vexa::automation {

class Object : public Dispatch {
 public:
  DispId GetIdOfName(std::u16string_view name) override;
  Variant Invoke(DispId member, unsigned kind, std::span<Variant> args) override;
  const ClassInfo* Class() const noexcept override { return &class_; }
  uint32_t Advise(Ref<Dispatch> sink) override;
  void Unadvise(uint32_t cookie) override;

 protected:
  // REQUIRES: `info` outlives the object. Counts the object as alive in its type library
  // (so that the library is not unloaded under it).
  explicit Object(const ClassInfo& info);
  ~Object() override;

  // Calls the event on every connected sink; `args` in the event's parameter order.
  void RaiseEvent(std::u16string_view name, std::span<Variant> args);
  bool HasSinks() const { return !sinks_.empty(); }

 private:
  const ClassInfo& class_;
  std::vector<std::pair<uint32_t, Ref<Dispatch>>> sinks_;
  uint32_t next_cookie_ = 1;
};

// An event sink that hands every event to `handler` with the event's name and arguments.
Ref<Dispatch> MakeEventSink(
    std::function<void(std::u16string_view event, std::span<Variant> args)> handler);

}  // namespace vexa::automation
