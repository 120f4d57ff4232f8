// Black-box tests: scripts run by vfphost against the runtime library Qrtl18, as the
// application's start program drives it.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/temp_folder.h"

namespace vexa::vfphost {
namespace {

using testing::ProgramRun;

class RuntimeScriptTest : public ::testing::Test {
 protected:
  // Registers Qrtl18.fxp silently before each test and maps drive D to program_folder_, where the
  // start-up texts look for the application's files.
  void SetUp() override {
    ProgramRun run = testing::RunProgram(
        {testing::BinDir() + "/regsvr32", "/s", testing::BinDir() + "/Qrtl18.fxp"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    home_.WriteSettings("[drive D]\npath=" + program_folder_.path() + "\n");
  }

  // Each script is written as k.prg into folder_, which is also the working folder of the run.
  ProgramRun Run(const std::string& script) {
    std::string file = folder_.WriteFile("k.prg", script);
    return testing::RunProgram({testing::BinDir() + "/vfphost", "-t", file}, folder_.path());
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder program_folder_;  // drive D:
  testing::TempFolder folder_;
};

TEST_F(RuntimeScriptTest, RunsTheStartUpTextsOfTheSystemObject) {
  // The application's procedure file that the third text calls.
  program_folder_.WriteFile("Acc/Fxp/SMSysVar.prg",
                            "PROCEDURE Init_Company\n  m_Ten_CTy = \"Cong ty A\"\nENDPROC\n"
                            "PROCEDURE Init_iniVar\nENDPROC\n"
                            "PROCEDURE Init_sysVar\nENDPROC\n"
                            "PROCEDURE Init_options\nENDPROC\n"
                            "PROCEDURE Initmem0\n  m_Done = .T.\nENDPROC\n");
  // The three texts are 1227, 360 and 306 characters long, and a second initEnv call returns the
  // same text. initSysPath runs only after m_Root is set, since k_Cod, k_Fxp and k_Cls are built
  // from it. initInfor then reaches SMSysVar.prg through drive D, and PUBLIC keeps what its
  // procedures set. GetStrConn uses the trimmed path while d keeps its blanks.
  ProgramRun run =
      Run("PUBLIC m_Ten_CTy, m_Done\n"
          "o = CREATEOBJECT(\"RTKV2010R0709.system\")\n"
          "? LEN(o.initEnv()), LEN(o.INITSYSPATH()), LEN(o.initinfor())\n"
          "? o.InitEnv() == o.initEnv()\n"
          "? EXECSCRIPT(o.initEnv())\n"
          "m_Root = \"D:\\Acc\\\"\n"
          "EXECSCRIPT(o.initSysPath())\n"
          "? k_Cod, k_Fxp, k_Cls\n"
          "EXECSCRIPT(o.initInfor())\n"
          "? m_Ten_CTy, m_Done\n"
          "o.RT12()\n"
          "o.kvrtctrl100709()\n"
          "d = \"  D:\\Acc\\Sys  \"\n"
          "? o.GetStrConn(@d)\n"
          "? \"[\" + d + \"]\"\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "1227 360 306\n"
            ".T.\n"
            ".T.\n"
            "D:\\Acc\\Cod\\ D:\\Acc\\Fxp\\ D:\\Acc\\cls\\\n"
            "Cong ty A .T.\n"
            "Provider=VFPOLEDB.1;Data Source=D:\\Acc\\Sys;Password=;Collating Sequence=MACHINE\n"
            "[  D:\\Acc\\Sys  ]\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(RuntimeScriptTest, ALineOfAStartUpTextThatCannotRunIsNamed) {
  // Without the application's procedure file the third text stops at its first line.
  ProgramRun run =
      Run("o = CREATEOBJECT(\"RTKV2010R0709.system\")\n"
          "m_Root = \"D:\\Acc\\\"\n"
          "EXECSCRIPT(o.initSysPath())\n"
          "TRY\n"
          "  EXECSCRIPT(o.initInfor())\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.LineNo, e.LineContents\n"
          "ENDTRY\n"
          "o.NoSuchMember()\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "1 1 DO Init_Company IN (k_Fxp + \"SMSysVar\")\n");
  EXPECT_EQ(run.err,
            "Error 1426: OLE error code 0x80020006: Unknown name. (NoSuchMember)\n"
            "Line 9 of k.prg: o.NoSuchMember()\n");
}

// The key is looked up before and after it is created, so the first answer is .F. only while the
// key is absent from the current user's registry.
TEST_F(RuntimeScriptTest, RegistryObjectReadsWhatItWrote) {
  ProgramRun run =
      Run("r = CREATEOBJECT(\"RTKV2010R0709.Registry\")\n"
          "k = \"Software\\Vexa\\ScriptTest\"\n"
          "? r.regDoes_Key_Exist(r.HKEY_CURRENT_USER, k)\n"
          "r.regCreate_A_Key(r.HKEY_CURRENT_USER, k)\n"
          "r.regCreate_Key_Value(r.HKEY_CURRENT_USER, k, \"Language\", \"V\")\n"
          "? r.regDoes_Key_Exist(r.HKEY_CURRENT_USER, k), r.regQuery_A_Key(r.HKEY_CURRENT_USER, k, "
          "\"Language\")\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, ".F.\n.T. V\n");
}

}  // namespace
}  // namespace vexa::vfphost
