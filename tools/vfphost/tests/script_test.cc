// Black-box tests: scripts run by the built vfphost against registered server libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace vexa::vfphost {
namespace {

using testing::ProgramRun;

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers both server libraries silently before each test, so CREATEOBJECT can find their
    // classes.
    for (const char* library : {VEXA_TEST_SERVER, VEXA_TICKER_SERVER}) {
      ProgramRun run = testing::RunProgram({testing::BinDir() + "/regsvr32", "/s", library});
      ASSERT_EQ(run.exit_code, 0) << library << run.err;
    }
  }

  // Runs `script` from a file with the arguments before it.
  ProgramRun Run(const std::string& script, std::vector<std::string> options = {}) {
    // The script is written as start.prg into folder_, which is also the working folder; options
    // go between the program name and the file.
    std::string file = folder_.WriteFile("start.prg", script);
    std::vector<std::string> argv{testing::BinDir() + "/vfphost"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(file);
    return testing::RunProgram(argv, folder_.path());
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder folder_;
};

TEST_F(ScriptTest, CreatesObjectsAndCallsMembersInAnyCase) {
  ProgramRun run =
      Run("o = CREATEOBJECT(\"VexaTest.Counter\")\n"
          "? VARTYPE(o), o.Count\n"
          "o.count = 5\n"
          "? o.COUNT, o.add(2)\n"
          "n = 10\n"
          "? o.Add(n), n     && by value: n stays\n"
          "? o.Add(@n), n    && by reference: n gets the new count\n"
          "? o.Divide(4)\n"
          "?? \" and on\"\n",
          {"-t"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "O 0\n5 7\n17 10\n27 27\n6.75 and on\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(ScriptTest, CaughtAndUncaughtErrorsWithTheirNumbers) {
  ProgramRun run =
      Run("o = CREATEOBJECT(\"VexaTest.Counter\")\n"
          "TRY\n"
          "  ? o.Divide(0)\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.LineNo\n"
          "  ? e.Message\n"
          "FINALLY\n"
          "  ? \"finally\"\n"
          "ENDTRY\n"
          "TRY\n"
          "  o.NoSuchMember()\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.LineContents\n"
          "ENDTRY\n"
          "TRY\n"
          "  x = CREATEOBJECT(\"Not.Registered\")\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.Message\n"
          "ENDTRY\n"
          "TRY\n"
          "  THROW \"mine\"\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.UserValue\n"
          "ENDTRY\n"
          "TRY\n"
          "  ERROR \"custom\"\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.Message\n"
          "ENDTRY\n"
          "? \"before\"\n"
          "? undefined_variable\n"
          "? \"never\"\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out,
            "1429 3\n"
            "OLE IDispatch exception code 11 from VexaTest.Counter: Division by zero\n"
            "finally\n"
            "1426 o.NoSuchMember()\n"
            "1733 Class definition NOT.REGISTERED is not found.\n"
            "2071 mine\n"
            "1098 custom\n"
            "before\n");
  EXPECT_EQ(run.err,
            "Error 12: Variable 'UNDEFINED_VARIABLE' is not found.\n"
            "Line 31 of start.prg: ? undefined_variable\n");
}

TEST_F(ScriptTest, LoopsBranchesAndProcedures) {
  ProgramRun run =
      Run("total = 0\n"
          "FOR i = 1 TO 10\n"
          "  IF i % 2 = 0\n"
          "    LOOP\n"
          "  ENDIF\n"
          "  IF i > 7\n"
          "    EXIT\n"
          "  ENDIF\n"
          "  total = total + i\n"
          "ENDFOR\n"
          "? total, i\n"
          "n = 3\n"
          "DO WHILE n > 0\n"
          "  ?? n\n"
          "  n = n - 1\n"
          "ENDDO\n"
          "FOR k = 3 TO 1 STEP -1\n"
          "  DO CASE\n"
          "  CASE k = 3\n"
          "    ? \"three\"\n"
          "  CASE k = 2\n"
          "    ? \"two\"\n"
          "  OTHERWISE\n"
          "    ? \"other\"\n"
          "  ENDCASE\n"
          "NEXT\n"
          "? Square(7), Fact(10)\n"
          "v = 1\n"
          "DO Bump WITH v\n"
          "w = 1\n"
          "Bump(w)\n"
          "Bump(@w)\n"
          "? v, w\n"
          "STORE \"s\" TO a, b\n"
          "? a + b, PCOUNT()\n"
          "RETURN\n"
          "? \"not reached\"\n"
          "FUNCTION Square(x)\n"
          "  RETURN x * x\n"
          "ENDFUNC\n"
          "PROCEDURE Fact\n"
          "  LPARAMETERS n\n"
          "  IF n <= 1\n"
          "    RETURN 1\n"
          "  ENDIF\n"
          "  RETURN n * Fact(n - 1)\n"
          "ENDPROC\n"
          "PROCEDURE Bump\n"
          "  PARAMETERS p\n"
          "  p = p + 1\n"
          "ENDPROC\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "16 9321\nthree\ntwo\nother\n49 3628800\n2 2\nss 0\n");
}

// PRIVATE x hides the main program's x for Outer and everything it calls. y, created in Outer, is
// gone after Outer returns. Inner cannot see LOCAL hidden, and PUBLIC g outlives Outer.
TEST_F(ScriptTest, ScopesOfVariables) {
  ProgramRun run =
      Run("x = \"main\"\n"
          "DO Outer\n"
          "? x, VARTYPE(y), g\n"
          "PROCEDURE Outer\n"
          "  PRIVATE x\n"
          "  LOCAL hidden\n"
          "  x = \"outer\"\n"
          "  hidden = \"local\"\n"
          "  y = \"private\"\n"
          "  PUBLIC g\n"
          "  g = \"public\"\n"
          "  DO Inner\n"
          "ENDPROC\n"
          "PROCEDURE Inner\n"
          "  ? x, y, VARTYPE(hidden)\n"
          "ENDPROC\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "outer private U\nmain U public\n");
}

// EVENTHANDLER binds an object's events to procedures named by the prefix, an underscore and the
// event name; .T. as third argument unbinds, so Add(1) prints nothing. The handler disables the
// ticker at its third tick. Any tick during the later WAIT and INKEY would make ticks > 3 true.
TEST_F(ScriptTest, EventsOfObjectsReachProcedures) {
  ProgramRun run =
      Run("o = CREATEOBJECT(\"VexaTest.Counter\")\n"
          "EVENTHANDLER(o, \"oCounter\")\n"
          "o.Add(5)\n"
          "o.Add(2)\n"
          "EVENTHANDLER(o, \"oCounter\", .T.)\n"
          "o.Add(1)\n"
          "t = CREATEOBJECT(\"VexaTicker.Ticker\")\n"
          "t.Interval = 20\n"
          "EVENTHANDLER(t, \"oTicker\")\n"
          "ticks = 0\n"
          "t.Enabled = .T.\n"
          "start = SECONDS()\n"
          "DO WHILE ticks < 3 AND SECONDS() - start < 10\n"
          "  DOEVENTS\n"
          "ENDDO\n"
          "? \"ticks\", ticks\n"
          "WAIT WINDOW \"waiting\" TIMEOUT 0.1\n"
          "? INKEY(0.1), ticks > 3\n"
          "PROCEDURE oCounter_Changed\n"
          "  LPARAMETERS nCount\n"
          "  ? \"changed to\", nCount\n"
          "ENDPROC\n"
          "PROCEDURE oTicker_Tick\n"
          "  LPARAMETERS nCount\n"
          "  IF nCount = 3\n"
          "    t.Enabled = .F.\n"
          "  ENDIF\n"
          "  ticks = nCount\n"
          "ENDPROC\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "changed to 5\nchanged to 7\nticks 3\n0 .F.\n");
}

TEST_F(ScriptTest, AnErrorInAnEventHandlerStopsTheProgram) {
  ProgramRun run =
      Run("t = CREATEOBJECT(\"VexaTicker.Ticker\")\n"
          "t.Interval = 10\n"
          "EVENTHANDLER(t, \"oTicker\")\n"
          "t.Enabled = .T.\n"
          "TRY\n"
          "  DO WHILE .T.\n"
          "    DOEVENTS\n"
          "  ENDDO\n"
          "CATCH TO e\n"
          "  ? e.ErrorNo, e.Procedure, e.LineNo\n"
          "ENDTRY\n"
          "QUIT\n"
          "? \"not reached\"\n"
          "PROCEDURE oTicker_Tick\n"
          "  ? 1 / 0\n"
          "ENDPROC\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "1307 oTicker_Tick 15\n");
}

TEST_F(ScriptTest, ExecScriptRunsWhatItCanAndNamesTheLineItCannot) {
  ProgramRun run = Run(
      "m_Root = \"D:\\Acc\\\"\n"
      "cr = CHR(13) + CHR(10)\n"
      "t = CHR(9) + \"SET AUTO OFF\" + CHR(9) + CHR(9) + \"&&Don't flush\" + cr + ;\n"
      "    CHR(9) + \"k_Cod = m_Root + \" + [\"Cod\\\"] + cr + ;\n"
      "    CHR(9) + \"CLEAR MACRO\" + CHR(9) + \"&&Clear all\" + cr\n"
      "? EXECSCRIPT(t), k_Cod\n"
      "TRY\n"
      "  EXECSCRIPT(\"a = 1\" + cr + \"RELEASE PAD _MEdit OF _MSYSMENU\" + cr + \"a = 2\" + cr)\n"
      "CATCH TO e\n"
      "  ? e.ErrorNo, e.LineNo, a\n"
      "  ? e.Message\n"
      "ENDTRY\n"
      "EXECSCRIPT(\"IF .T.\" + cr + \"? 1\" + cr)\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out,
            ".T. D:\\Acc\\Cod\\\n"
            "16 2 1\n"
            "Unrecognized command verb: RELEASE PAD _MEdit OF _MSYSMENU\n");
  EXPECT_EQ(run.err,
            "Error 10: Syntax error: IF has no ENDIF (line 1: IF .T.).\n"
            "Line 1: IF .T.\n");
}

// DO ... IN (expression) finds Fxp/SMSysVar.prg from the working folder. DO Login WITH u runs
// Login.prg as a program whose PARAMETERS gets u by reference, so u reads "changed" afterwards. A
// missing program gives error 1 with ".prg" added to its name.
TEST_F(ScriptTest, ProgramFilesAndProceduresInThem) {
  folder_.WriteFile("Fxp/SMSysVar.prg",
                    "PROCEDURE Init_Company\n  m_Ten_CTy = \"Cong ty A\"\nENDPROC\n");
  folder_.WriteFile("Login.prg", "PARAMETERS cUser\n? \"login\", cUser\ncUser = \"changed\"\n");
  ProgramRun run =
      Run("PUBLIC m_Ten_CTy\n"
          "k_Fxp = \"Fxp/\"\n"
          "DO Init_Company IN (k_Fxp + \"SMSysVar\") && comment\n"
          "? m_Ten_CTy\n"
          "u = \"admin\"\n"
          "DO Login WITH u\n"
          "? u\n"
          "DO Missing\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "Cong ty A\nlogin admin\nchanged\n");
  EXPECT_EQ(run.err,
            "Error 1: File 'Missing.prg' does not exist.\nLine 8 of start.prg: DO Missing\n");
}

// Here MESSAGEBOX writes its title, defaulting to _SCREEN.Caption, and its text to standard error.
// It returns 1 for a plain box and 6 for type 4. Without a file argument the script is read from
// standard input, and its error lines name no file.
TEST_F(ScriptTest, MessageBoxesQuitAndStandardInput) {
  ProgramRun run =
      Run("_SCREEN.Caption = \"Vexa\"\n"
          "? MESSAGEBOX(\"Saved\")\n"
          "? MESSAGEBOX(\"Sure?\", 4, \"Question\")\n"
          "QUIT\n"
          "? \"not reached\"\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "1\n6\n");
  EXPECT_EQ(run.err, "Vexa: Saved\nQuestion: Sure?\n");

  ProgramRun piped =
      testing::RunProgram({testing::BinDir() + "/vfphost"}, "", "x = 2\n? x * 21\nERROR 9\n");
  EXPECT_EQ(piped.exit_code, 1);
  EXPECT_EQ(piped.out, "42\n");
  EXPECT_EQ(piped.err, "Error 9: Error 9.\nLine 3: ERROR 9\n");
}

// The path arrives split at its blank as two arguments and is still found under drive Q, though
// the file is K.fxp; a missing file is reported with its path as given.
TEST_F(ScriptTest, FileNamesWindowsFormsAndMissingFiles) {
  home_.WriteSettings("[drive Q]\npath=" + folder_.path() + "\n");
  folder_.WriteFile("My Folder/K.fxp", "? \"started\"\n");
  // The start command passes a path with blanks unquoted; case does not matter.
  ProgramRun run =
      testing::RunProgram({testing::BinDir() + "/vfphost", "-t", "Q:\\My", "Folder\\k.fxp"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "started\n");

  ProgramRun missing = testing::RunProgram({testing::BinDir() + "/vfphost", "Q:\\none.prg"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "Error 1: File 'Q:\\none.prg' does not exist.\n");
}

// The working folder maps back to Q:\Acc\WS. ".." above the root stays at Q:\, a leading "\" means
// the root of the current drive, and forward slashes become backslashes. R:, though unmapped, is
// still normalised. FULLPATH(1) raises 11 and ends the run.
TEST_F(ScriptTest, FullPathIsTakenFromTheCurrentFolder) {
  home_.WriteSettings("[drive Q]\npath=" + folder_.path() + "\n");
  std::string ws = folder_.MakeFolder("Acc/WS");
  folder_.WriteFile("Acc/WS/k.fxp",
                    "? FULLPATH(\"..\\\")\n"
                    "? FULLPATH(\"k.fxp\")\n"
                    "? FULLPATH(\".\\\"), FULLPATH(\"..\\..\\..\\\")\n"
                    "? FULLPATH(\"\\Sys/SysVar.dbf\")\n"
                    "? FULLPATH(\"R:\\x\\..\\y/\")\n"
                    "? FULLPATH(1)\n");
  ProgramRun run =
      testing::RunProgram({testing::BinDir() + "/vfphost", "-t", "Q:\\Acc\\WS\\k.fxp"}, ws);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out,
            "Q:\\Acc\\\n"
            "Q:\\Acc\\WS\\k.fxp\n"
            "Q:\\Acc\\WS\\ Q:\\\n"
            "Q:\\Sys\\SysVar.dbf\n"
            "R:\\y\\\n");
  EXPECT_EQ(run.err.substr(0, 9), "Error 11:");
}

}  // namespace
}  // namespace vexa::vfphost
