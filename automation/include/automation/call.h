// The caller's side of late binding: calling members of an object by name.
//
//   Variant text = Call(*system, u"initEnv");
//   Put(*timer, u"Interval", 1000);
//   Variant folder = u"D:\\App";
//   std::vector<Variant> args{Variant::ByRef(folder)};
//   Invoke(*system, u"GetStrConn", kMethod, args);   // by reference
//
// All throw AutomationError; error 91 when the object is missing.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "automation/variant.h"

namespace vexa::automation {

Variant Invoke(Dispatch& object, std::u16string_view member, unsigned kind,
               std::span<Variant> args);
Variant Invoke(const Variant& object, std::u16string_view member, unsigned kind,
               std::span<Variant> args);

// A method call (or property get) with arguments passed by value.
Variant Call(const Variant& object, std::u16string_view member, std::vector<Variant> args = {});
Variant Get(const Variant& object, std::u16string_view member, std::vector<Variant> index = {});
void Put(const Variant& object, std::u16string_view member, Variant value,
         std::vector<Variant> index = {});

}  // namespace vexa::automation
