// system: the runtime library's application class. It hands the application its start-up
// scripts and prepares the start-up, builds the connection string of the shared tables and
// holds the objects and the state that the other members share.
#pragma once

#include <cstdint>
#include <string>

#include "library/edition.h"
#include "platform/automation/object.h"

namespace vexa::runtime {

class System : public automation::Object {
 public:
  static automation::ClassInfo Describe(const Edition& edition);
  System(const automation::ClassInfo& info, const Edition& edition);

  // The connection string of the FoxPro data provider for the folder `folder`, with the
  // blanks (only the space character) at both ends of the folder removed.
  static std::u16string GetStrConn(const std::u16string& folder);

  // The Registry object of clsRegistry, created on first use.
  automation::Ref<automation::Dispatch> RegistryObject();

 private:
  // A new object of a class of this object's own library.
  automation::Ref<automation::Dispatch> CreateSibling(std::string_view class_name) const;

  const Edition& edition_;

  // The state that SmChkVar and the on-line tracking set; empty until then.
  automation::Ref<automation::Dispatch> cls_io_;
  automation::Ref<automation::Dispatch> cls_registry_;
  std::u16string m_ProDir_;
  int32_t m_ProccId_ = 0;
  std::u16string m_Lang_;
  std::u16string m_ServerName_;
  std::u16string m_Version_;
  automation::Variant m_RegKeyPath_;
  automation::Variant m_RegValueName_;
  bool m_Invalid_ = false;
};

}  // namespace vexa::runtime
