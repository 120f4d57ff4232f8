#include "system/system_class.h"

#include "platform/automation/conversion.h"
#include "platform/automation/error.h"
#include "platform/automation/type_library.h"
#include "scripts/frmdeclare.h"

namespace vexa::runtime {

using automation::ClassBuilder;
using automation::ClassInfo;
using automation::Dispatch;
using automation::Param;
using automation::Ref;
using automation::Variant;
using automation::VarType;

namespace {

Variant ScriptText(std::string_view entry) {
  std::string_view text = *ScriptStore::Instance().Entry(entry);
  return Variant(std::u16string(text.begin(), text.end()));  // the texts are ASCII
}

Variant Nothing(System&, std::span<Variant>) {
  return Variant();
}

}  // namespace

System::System(const ClassInfo& info, const Edition& edition) : Object(info), edition_(edition) {}

ClassInfo System::Describe(const Edition& edition) {
  ClassBuilder<System> builder("system");
  if (edition.object_properties) {
    builder.Property(
        "clsRegistry", VarType::kDispatch,
        [](System& self, std::span<Variant>) { return Variant(self.cls_registry_); },
        [](System& self, std::span<Variant> args) {
          self.cls_registry_ = automation::ToObject(args[0]);
          return Variant();
        });
  }
  builder
      .Method("initEnv", VarType::kBstr, {},
              [](System&, std::span<Variant>) { return ScriptText("txtEnv"); })
      .Method("initSysPath", VarType::kBstr, {},
              [](System&, std::span<Variant>) { return ScriptText("txtSysPath"); })
      .Method("initInfor", VarType::kBstr, {},
              [](System&, std::span<Variant>) { return ScriptText("TxtInitInfor"); })
      .Method(
          "GetStrConn", VarType::kBstr, {Param("cDir", VarType::kBstr).ByRef()},
          [](System&, std::span<Variant> args) { return Variant(GetStrConn(args[0].AsString())); });
  if (edition.rt12) builder.Method("RT12", VarType::kEmpty, {}, Nothing);
  if (edition.kvrtctrl) builder.Method("KVRTCTRL100709", VarType::kEmpty, {}, Nothing);
  return builder.Build();
}

std::u16string System::GetStrConn(const std::u16string& folder) {
  size_t first = folder.find_first_not_of(u' ');
  std::u16string trimmed;
  if (first != std::u16string::npos) {
    trimmed = folder.substr(first, folder.find_last_not_of(u' ') - first + 1);
  }
  return u"Provider=VFPOLEDB.1;Data Source=" + trimmed + u";Password=;Collating Sequence=MACHINE";
}

Ref<Dispatch> System::CreateSibling(std::string_view class_name) const {
  const ClassInfo* info = Class()->library->FindClass(class_name);
  const automation::ClassFactory* factory =
      info ? Class()->library->FactoryOf(info->clsid) : nullptr;
  if (factory == nullptr) automation::RaiseError(automation::kErrCannotCreate);
  return factory->CreateInstance();
}

Ref<Dispatch> System::RegistryObject() {
  if (!cls_registry_) cls_registry_ = CreateSibling("Registry");
  return cls_registry_;
}

}  // namespace vexa::runtime
