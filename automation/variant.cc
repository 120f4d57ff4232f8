/*
 * Implements Variant's builders for special values, by-reference access and type reporting. A
 * Variant keeps its value in one std::variant. A by-reference Variant holds a pointer to another
 * Variant, and the accessors go through Deref to act on the target. Arrays are held by shared
 * pointer, so copies share elements until MutableArray detaches them.
 */
#include "automation/variant.h"

#include "automation/class_info.h"
#include "platform/codepage/utf.h"

namespace vexa::automation {

Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

Variant Variant::Error(int32_t code) {
  Variant v;
  v.value_ = ErrorCode{code};
  return v;
}

Variant Variant::Array(std::vector<Variant> elements, int32_t lower_bound) {
  Variant v;
  v.value_ = std::make_shared<VariantArray>(VariantArray{lower_bound, std::move(elements)});
  return v;
}

Variant Variant::ByRef(Variant& target) {
  Variant v;
  // Points at the target's own target, so a reference to a reference leads straight to the final
  // variable, which must outlive the reference.
  v.value_ = &target.Deref();
  return v;
}

VarType Variant::type() const {
  // The order of this table must match the index order of value_'s alternatives.
  static constexpr VarType kTypes[] = {
      VarType::kEmpty,    VarType::kNull,     VarType::kI2,   VarType::kI4,
      VarType::kR8,       VarType::kCurrency, VarType::kDate, VarType::kBstr,
      VarType::kDispatch, VarType::kError,    VarType::kBool, VarType::kArray,
  };
  // Deref runs first, so a by-reference Variant reports its target's type, and the pointer
  // alternative never indexes the table.
  return kTypes[Deref().value_.index()];
}

bool Variant::IsMissing() const {
  // A missing argument is an error value carrying kParamNotFound, which the tests pass in place of
  // an omitted optional argument.
  return type() == VarType::kError && AsError() == kParamNotFound;
}

const Variant& Variant::Deref() const {
  if (auto target = std::get_if<Variant*>(&value_)) return **target;
  return *this;
}

Variant& Variant::Deref() {
  if (auto target = std::get_if<Variant*>(&value_)) return **target;
  return *this;
}

const VariantArray& Variant::AsArray() const {
  return *std::get<std::shared_ptr<VariantArray>>(Deref().value_);
}

VariantArray& Variant::MutableArray() {
  auto& array = std::get<std::shared_ptr<VariantArray>>(Deref().value_);
  // Copy on write: a shared array is cloned before it is handed out for change, so other Variants
  // holding it keep the old elements.
  if (array.use_count() > 1) array = std::make_shared<VariantArray>(*array);
  return *array;
}

std::u16string Variant::TypeName() const {
  switch (type()) {
    case VarType::kEmpty:
      return u"Empty";
    case VarType::kNull:
      return u"Null";
    case VarType::kI2:
      return u"Integer";
    case VarType::kI4:
      return u"Long";
    case VarType::kR8:
      return u"Double";
    case VarType::kCurrency:
      return u"Currency";
    case VarType::kDate:
      return u"Date";
    case VarType::kBstr:
      return u"String";
    case VarType::kError:
      return u"Error";
    case VarType::kBool:
      return u"Boolean";
    case VarType::kArray:
      return u"Variant()";
    case VarType::kDispatch: {
      const Ref<Dispatch>& object = AsObject();
      // An empty reference is Nothing; an object without class information is Object.
      if (!object) return u"Nothing";
      const ClassInfo* info = object->Class();
      return info != nullptr ? platform::Utf8ToUtf16(info->name) : u"Object";
    }
    default:
      return u"Unknown";
  }
}

bool Identical(const Variant& a, const Variant& b) {
  const Variant& x = a.Deref();
  const Variant& y = b.Deref();
  // Different alternatives never match, so a Long 1 and a Double 1 are not identical.
  if (x.value_.index() != y.value_.index()) return false;
  // Non-array values compare by value; arrays are checked below by lower bound, size and each
  // element in turn, because comparing the shared pointers would only tell whether storage is
  // shared.
  if (x.type() != VarType::kArray) return x.value_ == y.value_;
  const VariantArray& left = x.AsArray();
  const VariantArray& right = y.AsArray();
  if (left.lower_bound != right.lower_bound || left.elements.size() != right.elements.size()) {
    return false;
  }
  for (size_t i = 0; i < left.elements.size(); ++i) {
    if (!Identical(left.elements[i], right.elements[i])) return false;
  }
  return true;
}

}  // namespace vexa::automation
