/*
 * Late-bound calls on Dispatch objects: each helper resolves a member name to an id and invokes it
 * with a call kind and an argument list. Call, Get and Put fix the kind, and Put appends the new
 * value after any index arguments.
 */
#include "automation/call.h"

#include "automation/conversion.h"
#include "automation/error.h"

namespace vexa::automation {

Variant Invoke(Dispatch& object, std::u16string_view member, unsigned kind,
               std::span<Variant> args) {
  // The extra reference keeps object alive even if the invoked member releases the last other
  // reference.
  Ref<Dispatch> keep_alive(&object);
  return object.Invoke(object.GetIdOfName(member), kind, args);
}

Variant Invoke(const Variant& object, std::u16string_view member, unsigned kind,
               std::span<Variant> args) {
  Ref<Dispatch> target = ToObject(object);
  // When ToObject yields no object, raises object-not-set.
  if (!target) RaiseError(kErrObjectNotSet);
  return Invoke(*target, member, kind, args);
}

Variant Call(const Variant& object, std::u16string_view member, std::vector<Variant> args) {
  // Passing kMethod | kGet lets the object treat the call as a method call or as a property read.
  return Invoke(object, member, kMethod | kGet, args);
}

Variant Get(const Variant& object, std::u16string_view member, std::vector<Variant> index) {
  return Invoke(object, member, kGet, index);
}

void Put(const Variant& object, std::u16string_view member, Variant value,
         std::vector<Variant> index) {
  // The value goes last, after any index arguments.
  index.push_back(std::move(value));
  Invoke(object, member, kPut, index);
}

}  // namespace vexa::automation
