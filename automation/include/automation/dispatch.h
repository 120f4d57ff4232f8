// Dispatch: the interface of every automation object, through which callers reach members
// by name (late binding).
//
// A caller asks GetIdOfName for a member's dispatch identifier (names match without regard
// to case) and calls Invoke with it, the kind of call and the positional arguments in call
// order. An argument made with Variant::ByRef refers to the caller's variable, which the
// member may write. Failures are thrown as AutomationError (error.h); nothing else escapes.
// Objects are reference counted (ref.h), live on the heap and are bound to the thread that
// created them.
//
// Host and server library share this interface across the library boundary: both are built
// with the same compiler and standard library and link the one libvexa_automation.so.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

#include "automation/ref.h"

namespace vexa::automation {

class Variant;
class ClassInfo;

using DispId = int32_t;
inline constexpr DispId kDispIdValue = 0;  // the default member
inline constexpr DispId kDispIdUnknown = -1;

// Kinds of call; a caller may combine kMethod and kGet, as late-bound callers do when they
// cannot tell a method from a property.
enum InvokeKind : unsigned {
  kMethod = 1,
  kGet = 2,
  kPut = 4,
};

class Dispatch {
 public:
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  void AddRef() const noexcept { references_.fetch_add(1, std::memory_order_relaxed); }
  void Release() const noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  // The member's identifier. Throws error 438 when the object has no such member.
  virtual DispId GetIdOfName(std::u16string_view name) = 0;

  // Calls the member. For kPut the new value is the last argument. Returns the member's
  // result (Empty for a member without one).
  virtual Variant Invoke(DispId member, unsigned kind, std::span<Variant> args) = 0;

  // The object's class description; null for an object without one (a function sink).
  virtual const ClassInfo* Class() const noexcept { return nullptr; }

  // Connects an event sink: every event the object raises is called on the sink as a method
  // of the event's name. Returns a cookie for Unadvise. Throws kFailNoConnection when the
  // object raises no events.
  virtual uint32_t Advise(Ref<Dispatch> sink);
  virtual void Unadvise(uint32_t cookie);

 protected:
  Dispatch() = default;
  virtual ~Dispatch();

 private:
  mutable std::atomic<long> references_{0};
};

}  // namespace vexa::automation
