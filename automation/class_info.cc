#include "automation/class_info.h"

namespace vexa::automation {
namespace {

bool NameMatches(std::string_view ascii, std::u16string_view name) {
  if (ascii.size() != name.size()) return false;
  for (size_t i = 0; i < ascii.size(); ++i) {
    char16_t a = static_cast<unsigned char>(ascii[i]);
    char16_t b = name[i];
    if (a >= u'A' && a <= u'Z') a = a - u'A' + u'a';
    if (b >= u'A' && b <= u'Z') b = b - u'A' + u'a';
    if (a != b) return false;
  }
  return true;
}

}  // namespace

DispId ClassInfo::IdOfName(std::u16string_view wanted) const {
  for (const MemberInfo& member : members) {
    if (NameMatches(member.name, wanted)) return member.id;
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
    if (NameMatches(event.name, wanted)) return &event;
  }
  return nullptr;
}

}  // namespace vexa::automation
