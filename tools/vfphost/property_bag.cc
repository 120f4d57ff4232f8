/*
 * Keeps named automation properties in a vector and serves them through the dispatch interface:
 * GetIdOfName turns a name into an id and Invoke reads or writes the property with that id. An id
 * is the vector index plus one. Entries are only ever appended, so an id stays valid for the bag's
 * life. Set fills the bag from the host side and skips both the open check and the read-only
 * check.
 */
#include "property_bag.h"

#include "automation/error.h"
#include "platform/text/ascii.h"

namespace vexa::vfphost {

using automation::DispId;
using automation::Variant;

automation::Ref<PropertyBag> PropertyBag::Make(bool open) {
  return automation::Ref<PropertyBag>(new PropertyBag(open));
}

// Linear scan, so the first match wins. Set and GetIdOfName add a name only when this returns -1,
// so no two entries match each other.
int PropertyBag::Find(std::u16string_view name) const {
  for (size_t i = 0; i < properties_.size(); ++i) {
    if (platform::EqualsIgnoreCase(properties_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// Replacing also overwrites read_only, so a later Set with the default false makes a read-only
// property writable again.
void PropertyBag::Set(std::u16string_view name, Variant value, bool read_only) {
  int index = Find(name);
  if (index < 0) {
    properties_.push_back(Property{std::u16string(name), std::move(value), read_only});
  } else {
    properties_[index].value = std::move(value);
    properties_[index].read_only = read_only;
  }
}

DispId PropertyBag::GetIdOfName(std::u16string_view name) {
  int index = Find(name);
  if (index < 0) {
    // A closed bag raises here. An open one appends the name with the value .F., so asking for an
    // id alone creates the property.
    if (!open_) automation::RaiseError(automation::kErrNoSuchMember);
    properties_.push_back(Property{std::u16string(name), Variant(false), false});
    index = static_cast<int>(properties_.size()) - 1;
  }
  // Index 0 becomes id 1; Invoke subtracts one to get back to the index.
  return index + 1;
}

Variant PropertyBag::Invoke(DispId member, unsigned kind, std::span<Variant> args) {
  // Rejects id 0, negative ids and ids past the end, e.g. id 3 in a two-property bag.
  if (member < 1 || member > static_cast<DispId>(properties_.size())) {
    automation::RaiseError(automation::kErrNoSuchMember);
  }
  Property& property = properties_[member - 1];
  if (kind & automation::kPut) {
    if (args.size() != 1) automation::RaiseError(automation::kErrWrongArguments);
    if (property.read_only) automation::RaiseError(automation::kErrInvalidCall);
    // Stores args[0].Deref() rather than the argument as passed.
    property.value = args[0].Deref();
    return Variant();
  }
  // A read must have no arguments; it returns a copy of the stored value.
  if (!args.empty()) automation::RaiseError(automation::kErrWrongArguments);
  return property.value;
}

}  // namespace vexa::vfphost
