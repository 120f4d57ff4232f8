/*
 * Builds the ADODB type library, version 2.8, once on first use and returns that single instance.
 * Connection, Command and Recordset are registered with factories that construct each object from
 * the class description the library itself holds. Fields and Field are registered without one.
 */
#include "ado/ado_library.h"

#include "command.h"
#include "connection.h"
#include "fields.h"
#include "recordset.h"

namespace vexa::ado {
namespace {

using automation::Dispatch;
using automation::MakeRef;
using automation::Ref;

class Library : public automation::TypeLibrary {
 public:
  Library() : TypeLibrary("ADODB", 2, 8) {
    AddClass(Connection::Describe(), [this] { return Make<Connection>("Connection"); });
    AddClass(Command::Describe(), [this] { return Make<Command>("Command"); });
    AddClass(Recordset::Describe(), [this] { return Make<Recordset>("Recordset"); });
    AddClass(Fields::Describe());
    AddClass(Field::Describe());
  }

 private:
  template <typename T>
  Ref<Dispatch> Make(const char* name) const {
    // FindClass is dereferenced unchecked, so `name` must be a class added above. Every object
    // therefore refers to the library's own ClassInfo.
    return Ref<Dispatch>(MakeRef<T>(*FindClass(name)));
  }
};

}  // namespace

const automation::TypeLibrary& AdoLibrary() {
  // A function-local static is constructed once, on the first call, and shared by all later calls.
  static const Library library;
  return library;
}

}  // namespace vexa::ado
