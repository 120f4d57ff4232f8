/*
 * Looks up members and events of a ClassInfo by linear search of its lists, matching names without
 * regard to case. Find tells a property's get from its put, which share one identifier, by the
 * kPut bit of the call kind.
 */
#include "automation/class_info.h"

#include "platform/text/ascii.h"

namespace vexa::automation {

DispId ClassInfo::IdOfName(std::u16string_view wanted) const {
  for (const MemberInfo& member : members) {
    if (platform::EqualsIgnoreCase(member.name, wanted)) return member.id;
  }
  return kDispIdUnknown;
}

const MemberInfo* ClassInfo::Find(DispId id, unsigned kind) const {
  for (const MemberInfo& member : members) {
    if (member.id != id) continue;
    bool is_put = member.kind == MemberKind::kPropertyPut;
    if ((kind & kPut) != 0 ? is_put : !is_put) return &member;
  }
  return nullptr;
}

const EventInfo* ClassInfo::FindEvent(std::u16string_view wanted) const {
  for (const EventInfo& event : events) {
    if (platform::EqualsIgnoreCase(event.name, wanted)) return &event;
  }
  return nullptr;
}

}  // namespace vexa::automation
