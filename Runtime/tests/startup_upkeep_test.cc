// SmChkVar, the installation commands, the language setting and the value utilities of the
// system class, created by identifier and called by name. The programs that InstallFont
// starts are replaced by scripts that record their arguments.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "automation/conversion.h"
#include "automation/object.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tick_clock.h"
#include "program_folder_fixture.h"
#include "recording_programs.h"
#include "runtime/scripts/frmdeclare.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Get;
using automation::Identical;
using automation::Put;
using automation::Variant;
using foxtable::Value;

// Sets OS to Windows_NT so the system object picks the NT form of the install commands, unless a
// test changes it.
class StartupTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("OS", "Windows_NT", 1);
    system_ = Create(u"RTKV2010R0709.system");
  }
  void TearDown() override {
    // Releases the system object first, so the base TearDown runs with no object of the library
    // still held.
    system_ = Variant();
    unsetenv("OS");
    ProgramFolderTest::TearDown();
  }

  Variant SmChkVar(const std::u16string& folder, int32_t process = 3120) {
    return Call(system_, u"SmChkVar", {folder, process, u"V"});
  }

  // The runs of InstallFont for the program folder P as recorded, sorted.
  static std::vector<std::string> RunsFor(const std::string& p, bool nt = true) {
    // The script sees each command split on spaces, with its own file name in lowercase. So one
    // command line becomes pipe-separated fields, and the list is sorted to match the sorted order
    // that Runs returns.
    std::vector<std::string> runs{
        "regedit|/S|" + p + "FONTS\\EnabledNetHelp.REG", "regedit|/S|" + p + "FONTS\\VFP7.REG",
        "regsvr32|" + p + "CLS\\MSCHRT20.OCX", "regsvr32|" + p + "CLS\\MSOUTL32.OCX",
        nt ? "rundll32.exe|SetupAPI.dll,InstallHinfSection|DefaultInstall|132|" + p +
                 "Fonts\\instfont.inf"
           : "rundll.exe|SetupX.dll,InstallHinfSection|DefaultInstall|132|" + p +
                 "Fonts\\instfont.inf"};
    std::sort(runs.begin(), runs.end());
    return runs;
  }

  Variant system_;
};

// Each form of the folder, with or without a final backslash, relative, or through "..", resolves
// to D:\App\, as the paths passed by InstallFont show.
TEST_F(StartupTest, ReturnsTheLastStartUpTextAndTakesAnyFormOfTheFolder) {
  struct Case {
    const char* name;
    std::u16string folder;
    const char* current;  // host folder below the drive to run in, or null
  };
  const Case cases[] = {{"no final backslash", u"D:\\App", nullptr},
                        {"final backslash", u"D:\\App\\", nullptr},
                        {"relative to the current folder", u"App", ""},
                        {"with dots", u"D:\\App\\Sys\\..", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<testing::ScopedCurrentDirectory> in;
    // An empty entry runs in the drive root itself, so the relative "App" resolves to D:\App.
    if (c.current) in.emplace(drive_.path() + "/" + c.current);
    Variant text = SmChkVar(c.folder);
    ASSERT_EQ(text.type(), automation::VarType::kBstr);
    EXPECT_EQ(text.AsString().size(), 831u);
    EXPECT_EQ(text.AsString(), ScriptStore::Instance().Text("txtChkReturn"));
    // Created after SmChkVar and anew for each case, so the log holds only this case's InstallFont
    // runs.
    RecordingPrograms programs;
    Call(system_, u"InstallFont");
    EXPECT_EQ(programs.Runs(5), RunsFor("D:\\App\\"));
  }
}

TEST_F(StartupTest, TheLanguageLocationComesFromTheApplicationVersion) {
  SmChkVar(u"D:\\App");
  Call(system_, u"SetVexaLan", {u"V"});
  EXPECT_EQ(Call(system_, u"GetVexaLan").AsString(), u"V");
  Variant registry = Create(u"RTKV2010R0709.Registry");
  Variant stored = Call(
      registry, u"regQuery_A_Key",
      {Get(registry, u"HKEY_LOCAL_MACHINE"), u"software\\Vexa\\Accounting\\10.0", u"Language"});
  EXPECT_EQ(automation::ToString(stored), u"V");
}

// The row's identity is COMPUTERNAME, " # " and USERNAME. On a network drive, the stamp comes from
// the share's server clock, which is pinned here.
TEST_F(StartupTest, TheServerOfAMappedDriveGivesTheStampsAndALocalDiskNone) {
  setenv("COMPUTERNAME", "ACC-PC01", 1);
  setenv("USERNAME", "lan", 1);
  AddUser("ACC-PC01 # lan", 1, 0, 3120);
  SmChkVar(u"D:\\App");
  Call(system_, u"UpdateOnlineUser", {int16_t{1}});
  EXPECT_EQ(StampOf(3120), kNowStamp);  // the pinned clock of acctsrv

  // Marking drive D as fixed makes the same refresh use the local clock, which is almost surely
  // not the pinned minute.
  WriteSettings("fixed 2026-12-09T03:00:00Z", "fixed");
  SmChkVar(u"D:\\App");
  Call(system_, u"UpdateOnlineUser", {int16_t{1}});
  EXPECT_NE(StampOf(3120), kNowStamp);  // this machine's own clock
  unsetenv("COMPUTERNAME");
  unsetenv("USERNAME");
}

// A null version raises 94 and a missing entry raises 3021. Either failure leaves the members set
// before it in place.
TEST_F(StartupTest, AMissingOrNullVersionStopsItWithTheMembersSetSoFarKept) {
  setenv("COMPUTERNAME", "ACC-PC01", 1);
  setenv("USERNAME", "lan", 1);
  platform::ManualTickClock clock(1000);
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 3, 3120);
  Tables().Execute("update SysVar set value = NULL where name = 'M_VEXA_VER'");
  EXPECT_EQ(ErrorOf([&] { SmChkVar(u"D:\\App"); }), 94);
  Tables().Execute("delete from SysVar where name = 'M_VEXA_VER'");
  EXPECT_EQ(ErrorOf([&] { SmChkVar(u"D:\\App"); }), 3021);

  // No heartbeat was started.
  clock.Advance(600000);
  // Ten minutes of ticks and a message pump change nothing, which shows that no periodic refresh
  // was scheduled.
  platform::PumpMessages();
  EXPECT_EQ(StampOf(3120), kNowStamp - 3);
  // The folder, the process and the server were kept: a refresh finds the row and stamps it
  // with the server's time.
  Call(system_, u"UpdateOnlineUser", {int16_t{0}});
  EXPECT_EQ(StampOf(3120), kNowStamp);
  unsetenv("COMPUTERNAME");
  unsetenv("USERNAME");
}

// clsIo is replaced with a sink that records the member name and the first two arguments. Each
// command reaches CmdExec in order with a second argument of 1. Before SmChkVar the folder is
// empty, so the paths are relative.
TEST_F(StartupTest, InstallFontStartsTheCommandsInOrderWithTheWindowShown) {
  std::vector<std::u16string> calls;
  Variant recorder(
      automation::MakeEventSink([&calls](std::u16string_view member, std::span<Variant> args) {
        calls.push_back(std::u16string(member) + u" " + automation::ToString(args[0]) + u" " +
                        automation::ToString(args[1]));
      }));
  Put(system_, u"clsIo", recorder);
  Call(system_, u"InstallFont");
  EXPECT_EQ(calls,
            (std::vector<std::u16string>{
                u"CmdExec RunDLL32.EXE SetupAPI.dll,InstallHinfSection DefaultInstall 132 "
                u"Fonts\\instfont.inf 1",
                u"CmdExec REGSVR32 CLS\\MSOUTL32.OCX 1", u"CmdExec REGSVR32 CLS\\MSCHRT20.OCX 1",
                u"CmdExec REGEDIT /S FONTS\\VFP7.REG 1",
                u"CmdExec REGEDIT /S FONTS\\EnabledNetHelp.REG 1"}));
}

TEST_F(StartupTest, InstallFontPassesTheFolderUnquotedInEitherSystemFamily) {
  {
    // This scope ends the first recorder, setting VEXA_BIN_DIR back before the second one is made.
    RecordingPrograms programs;  // before SmChkVar the files are named from the current folder
    Call(system_, u"InstallFont");
    EXPECT_EQ(programs.Runs(5), RunsFor(""));
  }
  // Copies the Sys tables into a folder whose name holds a space, so that SmChkVar finds them
  // there.
  std::filesystem::copy(sys_, drive_.MakeFolder("My App") + "/Sys");
  SmChkVar(u"D:\\My App");
  // With only a lowercase os set to Windows_95, the old commands are chosen. The unquoted folder
  // splits into "D:\My" and "App\..." as separate arguments.
  unsetenv("OS");
  setenv("os", "Windows_95", 1);
  RecordingPrograms programs;
  Call(system_, u"InstallFont");
  std::vector<std::string> runs = programs.Runs(5);
  unsetenv("os");
  EXPECT_EQ(runs,
            (std::vector<std::string>{
                "regedit|/S|D:\\My|App\\FONTS\\EnabledNetHelp.REG",
                "regedit|/S|D:\\My|App\\FONTS\\VFP7.REG", "regsvr32|D:\\My|App\\CLS\\MSCHRT20.OCX",
                "regsvr32|D:\\My|App\\CLS\\MSOUTL32.OCX",
                "rundll.exe|SetupX.dll,InstallHinfSection|DefaultInstall|132|D:\\My|"
                "App\\Fonts\\instfont.inf"}));
}

TEST_F(StartupTest, TheWindowsFolderIsTheVariableWindir) {
  // With WINDIR unset the result is an empty string.
  EXPECT_EQ(Call(system_, u"GetWindowsDirectory").AsString(), u"");
  setenv("WINDIR", "C:\\WINDOWS", 1);
  EXPECT_EQ(Call(system_, u"GetWindowsDirectory").AsString(), u"C:\\WINDOWS");
  unsetenv("WINDIR");
}

TEST_F(StartupTest, TheValueUtilitiesAnswerByName) {
  Variant text = u"0123456789";
  std::vector<Variant> by_ref{Variant::ByRef(text)};
  // isNumber accepts its argument by reference, its name is matched without regard to case, and an
  // empty string counts as a number.
  EXPECT_TRUE(automation::Invoke(system_, u"isNumber", automation::kMethod, by_ref).AsBool());
  EXPECT_FALSE(Call(system_, u"ISNUMBER", {u"12a"}).AsBool());
  EXPECT_TRUE(Call(system_, u"isNumber", {u""}).AsBool());

  struct Case {
    std::vector<Variant> values;
    Variant min;
    Variant max;
  };
  Variant nested =
      Variant::Array({Variant::Array({int32_t{5}}), Variant::Array({int32_t{2}, 9.5})});
  // Min and Max flatten nested arrays and skip empty values. A number ranks below a string, any
  // null makes both null, and no values give empty. "B" ranks below "a", so the comparison is by
  // character code.
  const Case cases[] = {
      {{int32_t{3}, int32_t{1}, int32_t{2}}, int32_t{1}, int32_t{3}},
      {{u"abc", int32_t{5}}, int32_t{5}, u"abc"},
      {{nested}, int32_t{2}, 9.5},
      {{Variant(), int32_t{4}}, int32_t{4}, int32_t{4}},
      {{}, Variant(), Variant()},
      {{Variant::Null(), int32_t{1}}, Variant::Null(), Variant::Null()},
      {{u"B", u"a"}, u"B", u"a"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Identical(Call(system_, u"Min", c.values), c.min));
    EXPECT_TRUE(Identical(Call(system_, u"Max", c.values), c.max));
  }

  // KeepNumber keeps the last digits of the absolute value, so -123456 with 2 gives 56. A count of
  // 10 raises 6 and a negative count raises 11.
  EXPECT_EQ(Call(system_, u"KeepNumber", {int32_t{-123456}, int16_t{2}}).AsI4(), 56);
  EXPECT_EQ(ErrorOf([&] { Call(system_, u"KeepNumber", {int32_t{5}, int16_t{10}}); }), 6);
  EXPECT_EQ(ErrorOf([&] { Call(system_, u"KeepNumber", {int32_t{5}, int16_t{-1}}); }), 11);
}

}  // namespace
}  // namespace vexa::runtime
