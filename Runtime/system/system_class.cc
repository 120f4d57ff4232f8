/*
 * Defines the automation class "system". Describe builds its member table from lambdas that
 * forward to System's methods or to free helpers, and the Edition flags decide which groups of
 * properties and methods are added. The start-up texts come from ScriptStore and the connection
 * string from FoxProConnectionString. The Io and Registry companions are created on first use from
 * this object's own type library through CreateSibling. They are kept in cls_io_ and
 * cls_registry_, which the clsIo and clsRegistry properties also read and replace.
 */
#include "runtime/system/system_class.h"

#include "automation/conversion.h"
#include "automation/error.h"
#include "automation/type_library.h"
#include "runtime/scripts/frmdeclare.h"
#include "runtime/system/connection_string.h"
#include "runtime/system/utilities.h"

namespace vexa::runtime {

using automation::ClassBuilder;
using automation::ClassInfo;
using automation::Dispatch;
using automation::Param;
using automation::Ref;
using automation::Variant;
using automation::VarType;

namespace {

// Body of members that only need to be found by name: calling one does nothing and returns an
// empty Variant.
Variant Nothing(System&, std::span<Variant>) {
  return Variant();
}

}  // namespace

// Keeps a reference to `edition`, so the Edition must outlive the object.
System::System(const ClassInfo& info, const Edition& edition) : Object(info), edition_(edition) {}

ClassInfo System::Describe(const Edition& edition) {
  ClassBuilder<System> builder("system");
  if (edition.object_properties) {
    // Assigning the property replaces the cached object, so later IoObject or RegistryObject calls
    // use it instead of creating one.
    builder.Property(
        "clsIo", VarType::kDispatch,
        [](System& self, std::span<Variant>) { return Variant(self.cls_io_); },
        [](System& self, std::span<Variant> args) {
          self.cls_io_ = automation::ToObject(args[0]);
          return Variant();
        });
    builder.Property(
        "clsRegistry", VarType::kDispatch,
        [](System& self, std::span<Variant>) { return Variant(self.cls_registry_); },
        [](System& self, std::span<Variant> args) {
          self.cls_registry_ = automation::ToObject(args[0]);
          return Variant();
        });
  }
  // The init methods return the stored scripts unchanged, so every edition hands back the same
  // text.
  builder
      .Method("initEnv", VarType::kBstr, {},
              [](System&, std::span<Variant>) {
                return Variant(ScriptStore::Instance().Text("txtEnv"));
              })
      .Method("initSysPath", VarType::kBstr, {},
              [](System&, std::span<Variant>) {
                return Variant(ScriptStore::Instance().Text("txtSysPath"));
              })
      .Method("initInfor", VarType::kBstr, {},
              [](System&, std::span<Variant>) {
                return Variant(ScriptStore::Instance().Text("TxtInitInfor"));
              })
      .Method(
          "SmChkVar", VarType::kBstr,
          {Param("ProDir", VarType::kBstr).ByRef(), Param("nProccId", VarType::kI4).ByRef(),
           Param("Lang", VarType::kBstr).ByRef()},
          [](System& self, std::span<Variant> args) {
            // The ByRef arguments are only read here; SmChkVar writes nothing back into them.
            return Variant(self.SmChkVar(args[0].AsString(), args[1].AsI4(), args[2].AsString()));
          });
  if (edition.value_utilities) {
    builder.Method(
        "isNumber", VarType::kBool, {Param("s", VarType::kBstr).ByRef()},
        [](System&, std::span<Variant> args) { return Variant(IsNumber(args[0].AsString())); });
  }
  builder.Method("GetWindowsDirectory", VarType::kBstr, {},
                 [](System&, std::span<Variant>) { return Variant(GetWindowsDirectory()); });
  if (edition.online_tracking) {
    builder
        .Method("GetOnlineUsers", VarType::kI2, {},
                [](System& self, std::span<Variant>) { return Variant(self.GetOnlineUsers()); })
        .Method("UpdateOnlineUser", VarType::kEmpty, {Param("FirstTime", VarType::kI2).ByRef()},
                [](System& self, std::span<Variant> args) {
                  self.UpdateOnlineUser(args[0].AsI2());
                  return Variant();
                });
  }
  builder
      .Method("InstallFont", VarType::kEmpty, {},
              [](System& self, std::span<Variant>) {
                self.InstallFont();
                return Variant();
              })
      .Method(
          "GetStrConn", VarType::kBstr, {Param("cDir", VarType::kBstr).ByRef()},
          [](System&, std::span<Variant> args) { return Variant(GetStrConn(args[0].AsString())); });
  // RT12 and KVRTCTRL100709 exist only so their names resolve in the editions that have them.
  if (edition.rt12) builder.Method("RT12", VarType::kEmpty, {}, Nothing);
  if (edition.kvrtctrl) builder.Method("KVRTCTRL100709", VarType::kEmpty, {}, Nothing);
  if (edition.shutdown_members) {
    builder
        .Method("CheckShutdown", VarType::kI2, {},
                [](System& self, std::span<Variant>) { return Variant(self.CheckShutdown()); })
        .Method("EndSession", VarType::kVariant, {}, [](System& self, std::span<Variant>) {
          // Declared as returning a Variant, but it always gives an empty one.
          self.EndSession();
          return Variant();
        });
  }
  if (edition.language_members) {
    builder
        .Method("GetVexaLan", VarType::kBstr, {},
                [](System& self, std::span<Variant>) { return Variant(self.GetVexaLan()); })
        .Method("SetVexaLan", VarType::kEmpty, {Param("sLan", VarType::kBstr).ByRef()},
                [](System& self, std::span<Variant> args) {
                  self.SetVexaLan(args[0].AsString());
                  return Variant();
                });
  }
  if (edition.value_utilities) {
    builder
        .Method("Min", VarType::kVariant, {Param("avValues", VarType::kVariant).ParamArray()},
                [](System&, std::span<Variant> args) { return MinOf(args[0].AsArray().elements); })
        .Method("Max", VarType::kVariant, {Param("avValues", VarType::kVariant).ParamArray()},
                [](System&, std::span<Variant> args) { return MaxOf(args[0].AsArray().elements); })
        .Method("KeepNumber", VarType::kI4,
                {Param("n", VarType::kI4).ByRef(), Param("nLen", VarType::kI2).ByRef()},
                [](System&, std::span<Variant> args) {
                  // Keeps the last nLen digits of abs(n): 12345 with nLen 3 gives 345. KeepNumber
                  // raises on division by zero or overflow.
                  return Variant(KeepNumber(args[0].AsI4(), args[1].AsI2()));
                });
  }
  return builder.Build();
}

std::u16string System::GetStrConn(const std::u16string& folder) {
  return FoxProConnectionString(folder);
}

Ref<Dispatch> System::CreateSibling(std::string_view class_name) const {
  // Looks the class up by name in the library that created this object. An unknown name, or a
  // class with no factory, raises cannot-create.
  const ClassInfo* info = Class()->library->FindClass(class_name);
  const automation::ClassFactory* factory =
      info ? Class()->library->FactoryOf(info->clsid) : nullptr;
  if (factory == nullptr) automation::RaiseError(automation::kErrCannotCreate);
  return factory->CreateInstance();
}

Ref<Dispatch> System::IoObject() {
  // Created on the first call and then kept, so all members share one Io object unless clsIo is
  // assigned.
  if (!cls_io_) cls_io_ = CreateSibling("Io");
  return cls_io_;
}

Ref<Dispatch> System::RegistryObject() {
  // Same lazy creation as IoObject, for the Registry class.
  if (!cls_registry_) cls_registry_ = CreateSibling("Registry");
  return cls_registry_;
}

}  // namespace vexa::runtime
