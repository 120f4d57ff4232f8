// A server library for the tests: the project "VexaTest" with the class Counter.
#include "automation/error.h"
#include "automation/object.h"
#include "automation/server.h"
#include "automation/type_library.h"

namespace {

using namespace vexa::automation;

// Counter keeps one 32-bit count, which is its default property, and raises Changed with the new
// count after each Add.
class Counter : public Object {
 public:
  explicit Counter(const ClassInfo& info) : Object(info) {}

  static ClassInfo Describe() {
    return ClassBuilder<Counter>("Counter")
        .Property("Count", VarType::kI4, &Counter::GetCount, &Counter::SetCount)
        .Default()
        .Method("Add", VarType::kI4, {Param("n", VarType::kI4).ByRef()}, &Counter::Add)
        .Method("Divide", VarType::kR8, {Param("divisor", VarType::kI4)}, &Counter::Divide)
        .Event("Changed", {Param("Count", VarType::kI4)})
        .Build();
  }

 private:
  Variant GetCount(std::span<Variant>) { return count_; }
  Variant SetCount(std::span<Variant> args) {
    count_ = args[0].AsI4();
    return Variant();
  }
  // Adds n and hands the new count back through n.
  Variant Add(std::span<Variant> args) {
    count_ += args[0].AsI4();
    args[0] = count_;
    Variant count = count_;
    // Sinks hear the count after it has been written back into n, and the method also returns it.
    RaiseEvent(u"Changed", std::span<Variant>(&count, 1));
    return count_;
  }
  Variant Divide(std::span<Variant> args) {
    // A zero divisor raises the division-by-zero error instead of dividing.
    if (args[0].AsI4() == 0) RaiseError(kErrDivisionByZero);
    return static_cast<double>(count_) / args[0].AsI4();
  }

  int32_t count_ = 0;
};

class TestLibrary : public TypeLibrary {
 public:
  TestLibrary() : TypeLibrary("VexaTest", 1, 0) {
    // The factory looks Counter up in the library, so new objects use the stored class entry that
    // carries its identifiers.
    AddClass(Counter::Describe(),
             [this] { return Ref<Dispatch>(MakeRef<Counter>(*FindClass("Counter"))); });
  }
};

const TypeLibrary& Library() {
  // Built once on the first call and kept after that; the server macro is given this accessor.
  static TestLibrary library;
  return library;
}

}  // namespace

VEXA_AUTOMATION_SERVER(Library)
