// The five editions of the runtime library, registered side by side in one platform home:
// their classes and members, the three behaviours in which the older editions differ, their
// identifiers and their registration.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "runtime/library/edition.h"
#include "automation/class_info.h"
#include "automation/conversion.h"
#include "automation/type_library.h"
#include "platform/codepage/utf.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tick_clock.h"
#include "platform/version/version_record.h"
#include "program_folder_fixture.h"
#include "recording_programs.h"
#include "runtime/system/shared_table_schemas.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Get;
using automation::Variant;
using foxtable::Value;

// Fixture that registers all five editions before each test, on top of the program folder fixture.
// A test that unregisters one registers it again before it ends.
class EditionsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    for (const Edition* edition : kEditions) Register(*edition, true);
  }

  static std::string PathOf(const Edition& edition) {
    return testing::BinDir() + "/" + edition.file_name;
  }
  // Runs regsvr32 silently and puts /u before the path to unregister; a non-zero exit fails the
  // test.
  static void Register(const Edition& edition, bool registered) {
    std::vector<std::string> argv{testing::BinDir() + "/regsvr32", "/s", PathOf(edition)};
    if (!registered) argv.insert(argv.begin() + 1, "/u");
    testing::ProgramRun run = testing::RunProgram(argv);
    ASSERT_EQ(run.exit_code, 0) << run.err;
  }

  // The ProgID is the edition's project name, a dot and the class name.
  Variant CreateOf(const Edition& edition, const std::string& class_name) {
    return Create(platform::Utf8ToUtf16(std::string(edition.project) + "." + class_name));
  }
  // A system object made ready by SmChkVar with process id 3120 and language V.
  Variant SystemOf(const Edition& edition, const std::u16string& folder) {
    Variant system = CreateOf(edition, "system");
    Call(system, u"SmChkVar", {folder, int32_t{3120}, u"V"});
    return system;
  }
};

// Which editions have a class or member, in the order Qrtl18, Qrtl15, Qrtl13, Qrtl12, Pvno.
struct Presence {
  const char* class_name;
  std::vector<const char*> members;  // empty: the class itself
  // Letter e stands for kEditions[e], so kEditions must be in the order given above.
  const char* editions;              // "YYYYY": one letter per edition
};

const Presence kPresence[] = {
    {"Registry", {}, "YYYYY"},
    {"Io", {}, "YYYYY"},
    {"system", {}, "YYYYY"},
    {"ExcelLib", {}, "YYY--"},
    {"TimerEx", {}, "Y----"},
    {"Registry",
     {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
      "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA", "regDelete_Sub_Key",
      "regDoes_Key_Exist", "regQuery_A_Key", "regCreate_Key_Value", "regCreate_A_Key",
      "regDelete_A_Key", "Main", "showform"},
     "YYYYY"},
    {"Io",
     {"KillProcess", "GetVolumeInfor", "Exam_GetVolumeinfor", "CmdExec", "ExitFox", "SizeOfFile"},
     "YYYYY"},
    {"Io", {"GetRemoteTime", "GetSharedName", "GetComputerNameFromSharedName"}, "Y----"},
    {"system",
     {"initEnv", "initSysPath", "initInfor", "SmChkVar", "GetStrConn", "InstallFont",
      "GetWindowsDirectory"},
     "YYYYY"},
    {"system", {"RT12"}, "YYYY-"},
    {"system", {"KVRTCTRL100709"}, "Y----"},
    {"system", {"CheckShutdown", "EndSession"}, "YYY--"},
    {"system", {"GetVexaLan", "SetVexaLan"}, "YY---"},
    {"system", {"clsIo", "clsRegistry"}, "Y----"},
    {"system", {"GetOnlineUsers", "UpdateOnlineUser"}, "Y----"},
    {"system", {"isNumber", "Min", "Max", "KeepNumber"}, "Y----"},
    {"ExcelLib",
     {"ABC2UnicodeSheet", "Unicode2ABCSheet", "LastCell", "InitUnicode", "ABC2Unicode",
      "Unicode2ABC"},
     "YYY--"},
    {"TimerEx", {"Enabled", "Interval", "Reset"}, "Y----"},
};

// Finds the row that stands for the class itself. It gives "-----" when there is none, so member
// rows of an unlisted class are all skipped.
const char* ClassPresence(const std::string& class_name) {
  for (const Presence& p : kPresence) {
    if (p.members.empty() && class_name == p.class_name) return p.editions;
  }
  return "-----";
}

TEST_F(EditionsTest, EachEditionHasItsClassesAndMembers) {
  for (size_t e = 0; e < std::size(kEditions); ++e) {
    const Edition& edition = *kEditions[e];
    for (const Presence& p : kPresence) {
      bool present = p.editions[e] == 'Y';
      SCOPED_TRACE(std::string(edition.project) + "." + p.class_name);
      if (p.members.empty()) {
        // 429 is the cannot-create error, expected when the edition lacks the class.
        int error = ErrorOf([&] { CreateOf(edition, p.class_name); });
        EXPECT_EQ(error, present ? 0 : 429);
        continue;
      }
      // When the edition lacks the class, the class row already expects 429, so its members are
      // not looked up.
      if (ClassPresence(p.class_name)[e] != 'Y') continue;  // the class row covers it
      Variant object = CreateOf(edition, p.class_name);
      for (const char* member : p.members) {
        int error = ErrorOf([&] { object.AsObject()->GetIdOfName(platform::Utf8ToUtf16(member)); });
        // 438 is the error for a member name the object does not support.
        EXPECT_EQ(error, present ? 0 : 438) << member;
      }
    }
  }
}

TEST_F(EditionsTest, EachEditionCarriesItsOwnVersionRecordAndIdentifiers) {
  std::map<std::string, std::string> owners;  // every identifier, and what it belongs to
  // Fails when an identifier already has an owner and prints both owners, so no two editions or
  // classes share a libid, clsid or iid.
  auto own = [&owners](const std::string& id, const std::string& owner) {
    EXPECT_TRUE(owners.emplace(id, owner).second) << id << " of " << owner << " and " << owners[id];
  };
  for (const Edition* edition : kEditions) {
    std::optional<platform::VersionRecord> record = platform::ReadVersionRecord(PathOf(*edition));
    ASSERT_TRUE(record.has_value()) << edition->file_name;
    EXPECT_EQ(record->Get("ProductName"), "Runtime");
    // Each edition's file has its own internal and original names, but the same product name and
    // file version.
    EXPECT_EQ(record->Get("InternalName"), edition->name);
    EXPECT_EQ(record->Get("OriginalFilename"), edition->file_name);
    EXPECT_EQ(record->Get("FileVersion"), "1.0.0.0");
    EXPECT_EQ(record->entries.count("OLESelfRegister"), 1u);

    Variant system = CreateOf(*edition, "system");
    const automation::ClassInfo* info = system.AsObject()->Class();
    // Pvno's type library carries version 62.0; the others carry 1.0.
    EXPECT_EQ(info->library->version(), edition == &kPvno ? "62.0" : "1.0");
    own(info->library->libid().ToString(), std::string(edition->name) + " type library");
    for (const char* name : {"Registry", "Io", "system"}) {
      const automation::ClassInfo* c = info->library->FindClass(name);
      own(c->clsid.ToString(), std::string(edition->name) + " class " + name);
      own(c->iid.ToString(), std::string(edition->name) + " interface " + name);
    }
  }
  // The identifiers follow from the edition's names alone, so every build gives these.
  EXPECT_EQ(CreateOf(kQrtl18, "system").AsObject()->Class()->clsid.ToString(),
            "{49F9B5B8-1554-5E1E-A8C4-860A0345D32C}");
  EXPECT_EQ(CreateOf(kPvno, "system").AsObject()->Class()->clsid.ToString(),
            "{8A215A17-1E56-59AA-97F7-9CB8D2C97B14}");
}

TEST_F(EditionsTest, UnregisteringOneEditionLeavesTheOthersWorking) {
  // With Qrtl13 unregistered it can no longer be created, while the other four still build objects
  // and return the 1227-character environment script.
  Register(kQrtl13, false);
  EXPECT_EQ(ErrorOf([&] { CreateOf(kQrtl13, "system"); }), 429);
  for (const Edition* edition : {&kQrtl18, &kQrtl15, &kQrtl12, &kPvno}) {
    EXPECT_EQ(Call(CreateOf(*edition, "system"), u"initEnv").AsString().size(), 1227u)
        << edition->name;
  }
  // Registered again so that later tests find all five editions.
  Register(kQrtl13, true);
  EXPECT_EQ(ErrorOf([&] { CreateOf(kQrtl13, "system"); }), 0);
}

TEST_F(EditionsTest, TheStartUpTextsAreTheSameInEveryEdition) {
  // A Qrtl18 object after SmChkVar is the reference. Each edition's texts and SmChkVar result are
  // compared with it, and SmChkVar's result is the same stored text in every edition.
  Variant full = SystemOf(kQrtl18, u"D:\\App\\");
  for (const Edition* edition : kEditions) {
    Variant system = CreateOf(*edition, "system");
    for (const char16_t* member : {u"initEnv", u"initSysPath", u"initInfor"}) {
      EXPECT_TRUE(automation::Identical(Call(system, member), Call(full, member))) << edition->name;
    }
    EXPECT_TRUE(automation::Identical(Call(system, u"SmChkVar", {u"D:\\App\\", 1, u"V"}),
                                      Call(full, u"SmChkVar", {u"D:\\App\\", 1, u"V"})))
        << edition->name;
  }
}

TEST_F(EditionsTest, OnlyQrtl18MakesTheProgramFolderEndInABackslash) {
  // D:\AppSys is what "D:\App" followed by Sys names when nothing is added between them.
  std::string app_sys = drive_.MakeFolder("AppSys");
  // A second Sys table in D:\AppSys has SHUTDOWN 1, while the program folder's own table gets 0
  // from SetShutdown, so the answer shows which folder was read.
  foxtable::Database other(app_sys, 1252);
  other.Execute(kSysVarSchema);
  other.Execute("insert into SysVar values ('M_VEXA_VER', '13.0')");
  other.Execute("insert into SysVar values ('SHUTDOWN', '1')");
  SetShutdown(Value::Utf8("0"));
  // Qrtl18 adds the backslash and reads D:\App\Sys, giving 0. Qrtl15 and Qrtl13 read D:\AppSys and
  // give 1, until the folder is passed with its backslash.
  EXPECT_EQ(Call(SystemOf(kQrtl18, u"D:\\App"), u"CheckShutdown").AsI2(), 0);
  EXPECT_EQ(Call(SystemOf(kQrtl15, u"D:\\App"), u"CheckShutdown").AsI2(), 1);
  EXPECT_EQ(Call(SystemOf(kQrtl13, u"D:\\App"), u"CheckShutdown").AsI2(), 1);
  EXPECT_EQ(Call(SystemOf(kQrtl13, u"D:\\App\\"), u"CheckShutdown").AsI2(), 0);
}

TEST_F(EditionsTest, OnlyQrtl18FindsTheServerAndKeepsTheHeartbeat) {
  setenv("COMPUTERNAME", "ACC-PC01", 1);
  setenv("USERNAME", "lan", 1);
  // A manual clock starting at 1000; advancing it by 300000 and then pumping messages delivers any
  // timer tick that has come due.
  platform::ManualTickClock clock(1000);
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    Tables().Execute("delete from dmuser");
    // A dmuser row for the identity built from the two variables above, stamped three minutes
    // before now, for process 3120, the id SmChkVar receives.
    AddUser("ACC-PC01 # lan", 1, kNowStamp - 3, 3120);
    Variant system = SystemOf(*edition, u"D:\\App\\");
    clock.Advance(300000);
    platform::PumpMessages();
    // Only Qrtl18 starts the heartbeat timer, so only its row is moved to the current stamp.
    EXPECT_EQ(StampOf(3120), edition == &kQrtl18 ? kNowStamp : kNowStamp - 3);
    // A folder on a drive that does not exist: Qrtl18 fails looking for its server, the
    // others only when they open the tables.
    int error = ErrorOf([&] { Call(system, u"SmChkVar", {u"Q:\\App\\", 1, u"V"}); });
    // 68 is device unavailable; -2147467259 is E_FAIL, reported when the tables cannot be opened.
    EXPECT_EQ(error, edition == &kQrtl18 ? 68 : -2147467259);
  }
  // Removed so that later tests do not see these values.
  unsetenv("COMPUTERNAME");
  unsetenv("USERNAME");
}

TEST_F(EditionsTest, Qrtl15SetsTheLanguageLocation) {
  // The key path ends in 10.0, the version that SmChkVar reads from this fixture's SysVar table.
  Variant system = SystemOf(kQrtl15, u"D:\\App\\");
  Call(system, u"SetVexaLan", {u"E"});
  EXPECT_EQ(Call(system, u"GetVexaLan").AsString(), u"E");
  // A separate Registry object reads the value back, showing that it landed under
  // HKEY_LOCAL_MACHINE at that path.
  Variant registry = CreateOf(kQrtl15, "Registry");
  EXPECT_EQ(automation::ToString(Call(registry, u"regQuery_A_Key",
                                      {Get(registry, u"HKEY_LOCAL_MACHINE"),
                                       u"software\\Vexa\\Accounting\\10.0", u"Language"})),
            u"E");
}

TEST_F(EditionsTest, PvnoStartsFourInstallationCommandsTheOthersFive) {
  for (const Edition* edition : kEditions) {
    SCOPED_TRACE(edition->name);
    Variant system = SystemOf(*edition, u"D:\\App\\");
    RecordingPrograms programs;
    Call(system, u"InstallFont");
    // Pvno starts four commands and the others five; the net help import is the extra one.
    size_t expected = edition == &kPvno ? 4 : 5;
    // Asked once and again after a pause, so a command that starts late is still counted and an
    // extra one shows up.
    programs.Runs(expected);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for a late one
    std::vector<std::string> runs = programs.Runs(expected);
    EXPECT_EQ(runs.size(), expected);
    // For the five-command editions the first recorded run is the net help import; for Pvno the
    // first run does not contain it.
    EXPECT_EQ(runs.front().find("regedit|/S|D:\\App\\FONTS\\EnabledNetHelp.REG"),
              edition == &kPvno ? std::string::npos : 0u);
  }
}

}  // namespace
}  // namespace vexa::runtime
