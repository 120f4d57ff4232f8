// Stopping and allowing the workstations: the SHUTDOWN entry of SysVar through ADO, from the
// window's labels and from the administrator's options.
#include <filesystem>
#include <sstream>

#include "assistant/admin_options.h"
#include "assistant/main_form.h"
#include "assistant_fixture.h"
#include "automation/activation.h"
#include "foxtable/database.h"
#include "runtime/system/shared_table_schemas.h"

namespace vexa::assistant {
namespace {

using foxtable::Value;

// SetUp registers vexa_ado.so with the built regsvr32, because PATH now holds only recording
// programs. It then makes Sys on the share with a SysVar table holding three rows, all '0', in the
// order M_VEXA_VER, Shutdown, SHUTDOWN_OLD.
class ShutdownTest : public AssistantTest {
 protected:
  void SetUp() override {
    testing::ProgramRun run = testing::RunProgram(
        {built_programs() + "/regsvr32", "/s", built_programs() + "/vexa_ado.so"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    foxtable::Database tables(server_.MakeFolder("vexa/Sys"), 1252);
    tables.Execute(runtime::kSysVarSchema);
    for (const char* name : {"M_VEXA_VER", "Shutdown", "SHUTDOWN_OLD"}) {
      tables.Execute("insert into SysVar values (?, '0')", {Value::Utf8(name)});
    }
  }
  void TearDown() override { automation::FreeUnusedLibraries(); }

  // The value of each row, in order.
  std::string Values() const {
    foxtable::Database tables(ProgramHost() + "/Sys", 1252);
    std::string values;
    for (const auto& row : tables.Execute("select value from SysVar").rows) {
      values += row[0].ToUtf8().substr(0, 1);
    }
    return values;
  }
  // Raw bytes of the table file, compared to prove that no write happened at all.
  std::string TableBytes() const { return testing::ReadFile(ProgramHost() + "/Sys/sysvar.dbf"); }
};

// The Shutdown row is changed while SHUTDOWN_OLD is left alone. The entry is therefore matched by
// whole name regardless of case, not by prefix.
TEST_F(ShutdownTest, StopThenAllowSetsShutdownOnlyAndLeavesItAtZero) {
  MainForm form(kAssistantFolder);
  form.StopWorkstations();
  EXPECT_EQ(Values(), "010");
  form.AllowWorkstations();
  EXPECT_EQ(Values(), "000");
  ASSERT_EQ(boxes_.size(), 2u);  // the two questions, no message after the updates
  EXPECT_EQ(boxes_[0].text, "Tat chuong trinh tren tat ca may tram ?");
  EXPECT_EQ(boxes_[1].text, "Cho phep may tram chay chuong trinh ?");
  for (const auto& box : boxes_) {
    EXPECT_EQ(box.caption, "Vexa Accounting Assistant");
    EXPECT_EQ(box.type, platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2);
  }
}

// With No to both questions the file stays byte for byte the same, yet both questions are still
// asked.
TEST_F(ShutdownTest, NoLeavesTheTableUntouched) {
  std::string before = TableBytes();
  yes_no_answer_ = platform::kIdNo;
  MainForm form(kAssistantFolder);
  form.StopWorkstations();
  form.AllowWorkstations();
  EXPECT_EQ(TableBytes(), before);
  EXPECT_EQ(boxes_.size(), 2u);
}

// Without Sys the question is followed by an OK box with the error icon. The form stays usable:
// Allow asks and reports again, making four boxes.
TEST_F(ShutdownTest, AFolderWithoutSysVarIsReportedAndTheFormGoesOn) {
  std::filesystem::remove_all(ProgramHost() + "/Sys");
  MainForm form(kAssistantFolder);
  form.StopWorkstations();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].type, platform::kMbOk | platform::kMbIconError);
  EXPECT_FALSE(boxes_[1].text.empty());
  form.AllowWorkstations();
  EXPECT_EQ(boxes_.size(), 4u);
}

// The cases share one table in order: --stop-all gives "010" and --allow-all restores "000". An
// unknown option or both options together exit with 2, print nothing on out and write to err. No
// case shows a box.
TEST_F(ShutdownTest, AdministratorOptionsStopAndAllowWithoutAQuestion) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string values;
    std::string out;
  } cases[] = {
      {{"--stop-all"},
       0,
       "010",
       "SHUTDOWN set to '1' in \\\\acctsrv\\vexa\\Sys\\SysVar: the application stops on all "
       "workstations.\n"},
      {{"--allow-all"},
       0,
       "000",
       "SHUTDOWN set to '0' in \\\\acctsrv\\vexa\\Sys\\SysVar: the workstations may run the "
       "application.\n"},
      {{"--stop"}, 2, "000", ""},
      {{"--stop-all", "--allow-all"}, 2, "000", ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunAdministratorOptions(c.arguments, kProgramFolder, out, err), c.exit_code);
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str().empty(), c.exit_code == 0) << err.str();
  }
  EXPECT_TRUE(boxes_.empty());

  // Only SHUTDOWN_OLD is left, which does not count as the entry, so --stop-all exits with 1 and
  // changes nothing.
  foxtable::Database(ProgramHost() + "/Sys", 1252)
      .Execute("delete from SysVar where name = 'Shutdown'");
  std::ostringstream out, err;
  EXPECT_EQ(RunAdministratorOptions({"--stop-all"}, kProgramFolder, out, err), 1);
  EXPECT_EQ(err.str(),
            "VexaAssistant: \\\\acctsrv\\vexa\\Sys\\SysVar has no SHUTDOWN entry; nothing was "
            "changed.\n");
}

// The built program is copied into the share's Assistant folder so that it derives its folders
// from its own path. owner_all makes the copy executable.
TEST_F(ShutdownTest, TheProgramRunsTheOptionsFromTheProgramFolder) {
  std::filesystem::copy_file(built_programs() + "/VexaAssistant",
                             AssistantHost() + "/VexaAssistant");
  std::filesystem::permissions(AssistantHost() + "/VexaAssistant",
                               std::filesystem::perms::owner_all);
  testing::ProgramRun run = testing::RunProgram({AssistantHost() + "/VexaAssistant", "--stop-all"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // rfind with position 0 matches only at the start, so this checks a prefix of the output.
  EXPECT_EQ(run.out.rfind("SHUTDOWN set to '1' in \\\\acctsrv\\vexa\\Sys\\SysVar", 0), 0u)
      << run.out;
  EXPECT_EQ(Values(), "010");

  std::filesystem::remove_all(ProgramHost() + "/Sys");
  run = testing::RunProgram({AssistantHost() + "/VexaAssistant", "--allow-all"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err.rfind("VexaAssistant: cannot set SHUTDOWN in ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace vexa::assistant
