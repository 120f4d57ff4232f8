// The description of an automation class: its members in interface order with their
// argument and result types, and its events. One description drives both the dispatch of
// calls (object.h) and the registration of the class (type_library.h), so nothing is
// written twice.
//
// Example (a class with a property, a method and an event):
//
//   ClassInfo info = ClassBuilder<Counter>("Counter")
//       .Property("Count", VarType::kI4, &Counter::GetCount, &Counter::SetCount)
//       .Method("Add", VarType::kI4, {Param("n", VarType::kI4).ByRef()}, &Counter::Add)
//       .Event("Changed", {Param("Value", VarType::kI4)})
//       .Build();
//
// A handler receives the arguments already converted to the declared types, in call order
// (for a property put the new value comes last; a parameter array arrives as one array).
// Writing to a by-reference argument changes the caller's variable when the caller passed
// one. Its result is converted to the declared result type (kEmpty: the member has none).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/guid.h"
#include "automation/variant.h"

namespace vexa::automation {

class Object;
class TypeLibrary;

struct ParamInfo {
  std::string name;
  VarType type = VarType::kVariant;
  bool by_ref = false;
  bool optional = false;
  bool param_array = false;  // the last parameter: all remaining arguments, as one array
  Variant default_value;     // for an optional parameter; Missing when not given

  ParamInfo& ByRef() {
    by_ref = true;
    return *this;
  }
  ParamInfo& Optional(Variant value = Variant::Missing()) {
    optional = true;
    default_value = std::move(value);
    return *this;
  }
  ParamInfo& ParamArray() {
    param_array = true;
    return *this;
  }
};

inline ParamInfo Param(std::string name, VarType type) {
  ParamInfo param;
  param.name = std::move(name);
  param.type = type;
  return param;
}

enum class MemberKind { kMethod, kPropertyGet, kPropertyPut };

using Handler = std::function<Variant(Object& self, std::span<Variant> args)>;

struct MemberInfo {
  std::string name;
  DispId id = kDispIdUnknown;
  MemberKind kind = MemberKind::kMethod;
  std::vector<ParamInfo> params;  // for a put: the index parameters, then the value
  VarType result = VarType::kEmpty;
  Handler handler;
};

struct EventInfo {
  std::string name;
  DispId id = kDispIdUnknown;
  std::vector<ParamInfo> params;
};

class ClassInfo {
 public:
  std::string name;                 // "Registry"
  std::string interface_name;       // "_Registry"
  std::string event_interface;      // "__TimerEx"; empty without events
  std::vector<MemberInfo> members;  // interface order
  std::vector<EventInfo> events;
  bool creatable = true;  // can be created by programmatic identifier

  // Filled in when a type library takes the class (type_library.h).
  const TypeLibrary* library = nullptr;
  std::string prog_id;  // "RTKV2010R0709.Registry"
  Guid clsid, iid, events_iid;

  // The identifier of the member or event named `name` in any case; kDispIdUnknown if none.
  DispId IdOfName(std::u16string_view name) const;
  // The member `id` callable as `kind`: a put needs a put member; a method call or get
  // takes a method or a property get. Null when there is none.
  const MemberInfo* Find(DispId id, unsigned kind) const;
  const EventInfo* FindEvent(std::u16string_view name) const;
};

// Builds a ClassInfo for the implementation class T (derived from Object). Identifiers are
// given in interface order from 1 (a property's get and put share one), skipping those given
// explicitly; Default() makes the last member the default member (identifier 0); Id() sets an
// explicit identifier (an earlier member numbered automatically with it is renumbered).
template <typename T>
class ClassBuilder {
 public:
  using TypedHandler = std::function<Variant(T& self, std::span<Variant> args)>;

  explicit ClassBuilder(std::string name) {
    info_.name = name;
    info_.interface_name = "_" + name;
  }

  ClassBuilder& Method(std::string name, VarType result, std::vector<ParamInfo> params,
                       TypedHandler handler) {
    Add(std::move(name), MemberKind::kMethod, std::move(params), result, std::move(handler));
    return *this;
  }

  // A property of `type`; `put` may be null for a read-only property. `index` lists the
  // parameters of an indexed property (the Range default member's row and column).
  ClassBuilder& Property(std::string name, VarType type, TypedHandler get, TypedHandler put = {},
                         std::vector<ParamInfo> index = {}) {
    Add(name, MemberKind::kPropertyGet, index, type, std::move(get));
    if (put) {
      index.push_back(Param("value", type));
      Add(std::move(name), MemberKind::kPropertyPut, std::move(index), VarType::kEmpty,
          std::move(put));
      info_.members.back().id = info_.members[info_.members.size() - 2].id;
    }
    return *this;
  }

  ClassBuilder& Event(std::string name, std::vector<ParamInfo> params) {
    EventInfo event;
    event.name = std::move(name);
    event.id = static_cast<DispId>(info_.events.size() + 1);
    event.params = std::move(params);
    info_.events.push_back(std::move(event));
    if (info_.event_interface.empty()) info_.event_interface = "__" + info_.name;
    return *this;
  }

  ClassBuilder& Default() { return Id(kDispIdValue); }

  // Sets the identifier of the last member (both halves of a property).
  ClassBuilder& Id(DispId id) {
    std::vector<MemberInfo>& members = info_.members;
    size_t first = members.size() - 1;  // the last member, with its get when it is a put
    if (members[first].kind == MemberKind::kPropertyPut && first > 0 &&
        members[first - 1].name == members[first].name) {
      --first;
    }
    // An earlier member that has this identifier moves to a free one.
    for (size_t i = 0; i < first; ++i) {
      if (members[i].id != id) continue;
      DispId fresh = NextFreeId();
      for (size_t j = i; j < first; ++j) {
        if (members[j].id == id && members[j].name == members[i].name) members[j].id = fresh;
      }
    }
    for (size_t i = first; i < members.size(); ++i) members[i].id = id;
    return *this;
  }

  ClassBuilder& NotCreatable() {
    info_.creatable = false;
    return *this;
  }

  ClassInfo Build() { return std::move(info_); }

 private:
  void Add(std::string name, MemberKind kind, std::vector<ParamInfo> params, VarType result,
           TypedHandler handler) {
    MemberInfo member;
    member.name = std::move(name);
    member.id = NextFreeId();
    member.kind = kind;
    member.params = std::move(params);
    member.result = result;
    member.handler = [handler = std::move(handler)](Object& self, std::span<Variant> args) {
      return handler(static_cast<T&>(self), args);
    };
    info_.members.push_back(std::move(member));
  }

  // The next automatic identifier not yet taken by a member given one explicitly.
  DispId NextFreeId() {
    for (;;) {
      ++last_id_;
      bool taken = false;
      for (const MemberInfo& member : info_.members) taken = taken || member.id == last_id_;
      if (!taken) return last_id_;
    }
  }

  ClassInfo info_;
  DispId last_id_ = 0;
};

}  // namespace vexa::automation
