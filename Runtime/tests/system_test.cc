// The system class, created by identifier and called by name.
#include <string>

#include "automation/conversion.h"
#include "platform/version/version_record.h"
#include "runtime_fixture.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Get;
using automation::Put;
using automation::Variant;
using automation::VarType;

std::u16string Line(const std::u16string& text, int number) {
  size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find(u"\r\n", start) + 2;
  return text.substr(start, text.find(u"\r\n", start) - start);
}

class SystemTest : public RuntimeTest {};

TEST_F(SystemTest, TheLibraryCarriesItsVersionRecord) {
  // The version record is read from the library file on disk, not through an automation object.
  std::optional<platform::VersionRecord> record = platform::ReadVersionRecord(LibraryPath());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Get("ProductName"), "Runtime");
  EXPECT_EQ(record->Get("InternalName"), "Qrtl18");
  EXPECT_EQ(record->Get("OriginalFilename"), "Qrtl18.fxp");
  EXPECT_EQ(record->Get("FileVersion"), "1.0.0.0");
  EXPECT_EQ(record->Get("ProductVersion"), "1.0.0.0");
}

TEST_F(SystemTest, ReturnsTheStartUpTextsWholeInAnyCaseOfTheName) {
  Variant system = Create(u"RTKV2010R0709.system");
  struct Case {
    const char16_t* member;
    size_t length;
    int line;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"initEnv", 1227, 1, u"\tSET AUTO OFF\t\t\t&&Don't flush data immediately"},
      {u"INITENV", 1227, 21, u"\tSET UDFPARMS TO REFERENCE &&Pass parameter by reference"},
      {u"initsyspath", 360, 13, u"\tk_Cls = m_Root + \"cls\\\""},
      {u"InitInfor", 306, 2, u"\tDO Init_iniVar IN (k_Fxp + \"SMSysVar\") && Init IniVar"},
  };
  for (const Case& c : cases) {
    Variant text = Call(system, c.member);
    ASSERT_EQ(text.type(), VarType::kBstr);
    EXPECT_EQ(text.AsString().size(), c.length);
    EXPECT_EQ(Line(text.AsString(), c.line), c.text);
    EXPECT_EQ(text.AsString().substr(c.length - 2), u"\r\n");
    // A second call must give a result that automation::Identical accepts as equal to the first,
    // so repeated calls return the same text.
    EXPECT_TRUE(automation::Identical(text, Call(system, c.member)));
  }
}

TEST_F(SystemTest, BuildsTheConnectionStringWithoutTouchingItsArgument) {
  Variant system = Create(u"RTKV2010R0709.system");
  struct Case {
    std::u16string folder;
    std::u16string source;
  };
  // Leading and trailing spaces are dropped from the Data Source, a trailing tab is kept, and an
  // empty folder gives an empty Data Source.
  const Case cases[] = {
      {u"D:\\App\\Sys", u"D:\\App\\Sys"},
      {u"  D:\\App\\Sys   ", u"D:\\App\\Sys"},
      {u"D:\\App\\Sys\t", u"D:\\App\\Sys\t"},  // only blanks are trimmed
      {u"", u""},
  };
  for (const Case& c : cases) {
    Variant folder = c.folder;
    // The folder is passed by reference so that the check below would catch any write the member
    // makes to the caller's variable.
    std::vector<Variant> args{Variant::ByRef(folder)};
    Variant result = automation::Invoke(system, u"getstrconn", automation::kMethod, args);
    EXPECT_EQ(result.AsString(), u"Provider=VFPOLEDB.1;Data Source=" + c.source +
                                     u";Password=;Collating Sequence=MACHINE");
    EXPECT_EQ(folder.AsString(), c.folder);
  }
}

TEST_F(SystemTest, EmptyMembersSucceedAndUnknownOnesFail) {
  Variant system = Create(u"RTKV2010R0709.system");
  EXPECT_TRUE(Call(system, u"RT12").IsEmpty());
  EXPECT_TRUE(Call(system, u"kvrtctrl100709").IsEmpty());
  // An unknown member name raises automation error 438, while the two members above return Empty
  // without an error.
  EXPECT_EQ(ErrorOf([&] { Call(system, u"NoSuchMember"); }), 438);
}

TEST_F(SystemTest, ObjectsAreIndependentAndClsRegistryIsKeptOrSet) {
  Variant first = Create(u"RTKV2010R0709.system");
  Variant second = Create(u"RTKV2010R0709.system");
  EXPECT_FALSE(automation::Identical(first, second));
  // A fresh object's clsRegistry holds no object until one is put into it.
  EXPECT_FALSE(Get(first, u"clsRegistry").AsObject());  // nothing created it yet

  Variant registry = Create(u"RTKV2010R0709.Registry");
  Put(first, u"CLSREGISTRY", registry);
  EXPECT_TRUE(automation::Identical(Get(first, u"clsRegistry"), registry));
  EXPECT_FALSE(Get(second, u"clsRegistry").AsObject());
  // Putting an integer into the object property raises error 13.
  EXPECT_EQ(ErrorOf([&] { Put(first, u"clsRegistry", Variant(int32_t{5})); }), 13);
}

TEST_F(SystemTest, ExcelLibIsCreatedByIdentifierToo) {
  Variant excel = Create(u"RTKV2010R0709.ExcelLib");
  EXPECT_EQ(Call(excel, u"ABC2Unicode", {Variant(u"Vi\u00D6t")}).AsString(), u"Vi\u1EC7t");
  EXPECT_EQ(Call(excel, u"InitUnicode").AsString().size(), 134u);
}

TEST_F(SystemTest, ClsIoIsEmptyUntilSetAndKeepsTheCallersObject) {
  Variant system = Create(u"RTKV2010R0709.system");
  EXPECT_FALSE(Get(system, u"clsIo").AsObject());
  Variant io = Create(u"RTKV2010R0709.Io");
  Put(system, u"CLSIO", io);
  EXPECT_TRUE(automation::Identical(Get(system, u"clsIo"), io));
  EXPECT_EQ(
      Call(Get(system, u"clsIo"), u"GetComputerNameFromSharedName", {u"\\\\srv\\x"}).AsString(),
      u"srv");
  // Putting a null Dispatch reference clears clsIo, so the next Get returns no object.
  Put(system, u"clsIo", Variant(automation::Ref<automation::Dispatch>()));
  EXPECT_FALSE(Get(system, u"clsIo").AsObject());
}

}  // namespace
}  // namespace vexa::runtime
