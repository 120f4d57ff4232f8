// The actions of the clickable labels, with the started programs replaced by recording ones.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "assistant/lib.h"
#include "assistant/main_form.h"
#include "assistant_fixture.h"
#include "platform/fs/drives.h"
#include "platform/home/settings.h"

namespace vexa::assistant {
namespace {

using platform::kMbIconError;
using platform::kMbIconInformation;
using platform::kMbOk;
using platform::LoadSettings;

// stat checks the host file system directly, apart from the platform layer under test.
bool Exists(const std::string& host_path) {
  struct stat info;
  return ::stat(host_path.c_str(), &info) == 0;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Shows that nothing more is started: a program started by mistake would have logged by then.
void GiveStartedProgramsTime() {
  // The wait is fixed, so a check after it shows only that nothing was logged within 300 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST_F(AssistantTest, MapDriveStartsNetUseWithTheLetterAsTypedAndTheProgramFoldersShare) {
  MainForm form(kAssistantFolder);
  form.MapDrive("q");
  // The recording net program logs each argument in brackets. The letter keeps the lower case it
  // was typed in.
  EXPECT_EQ(WaitForCommands(1), std::vector<std::string>{"net [USE] [q:] [\\\\acctsrv\\vexa]"});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Program directory map to q:");
  EXPECT_EQ(boxes_[0].caption, "Vexa Accounting Assistant");
  EXPECT_EQ(boxes_[0].type, kMbOk);
  // The recording program maps nothing, so the drive does not exist afterwards.
  EXPECT_EQ(form.program_folder(), kProgramFolder);
  // A trailing backslash on the assistant folder gives the same share.
  EXPECT_EQ(MapDriveCommand("M", "\\\\acctsrv\\vexa\\Assistant\\"),
            "NET USE M: \"\\\\acctsrv\\vexa\"");
}

TEST_F(AssistantTest, MapDriveFromALocalFolderOrWithoutNetShowsCanNotMapDrive) {
  local_c_.MakeFolder("Acc/Assistant");
  MainForm local("C:\\Acc\\Assistant");
  // A drive path makes the command empty, so nothing is started and the failure box follows.
  local.MapDrive("M");

  ::unlink((programs_.path() + "/net").c_str());  // NET USE cannot be started: result 2
  MainForm server(kAssistantFolder);
  server.MapDrive("M");

  ASSERT_EQ(boxes_.size(), 2u);
  for (const auto& box : boxes_) {
    EXPECT_EQ(box.text, "Can not map drive");
    EXPECT_EQ(box.type, kMbOk);
  }
  // Neither failure changes the program folder.
  EXPECT_EQ(local.program_folder(), "C:\\Acc\\");
  EXPECT_EQ(server.program_folder(), kProgramFolder);
  GiveStartedProgramsTime();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(AssistantTest, AMappedDriveBecomesTheProgramFolderOfTheLaterActions) {
  // The real net program; the user closes the message once the mapping is done.
  ScopedVariable built("VEXA_BIN_DIR", built_programs().c_str());
  // The box callback stands in for the user. It waits up to 500 × 20 ms = 10 s for M: to appear,
  // so MapDrive's check after the box sees the mapping.
  on_box_ = [](const platform::MessageBoxRequest&) {
    for (int i = 0; i < 500 && !platform::DriveExists("M:", *LoadSettings()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  MainForm form(kAssistantFolder);
  form.MapDrive("M");
  ASSERT_EQ(form.program_folder(), "M:\\");
  on_box_ = nullptr;

  // Back to the recording programs, so the later actions log their commands instead of running
  // them.
  ScopedVariable recording("VEXA_BIN_DIR", programs_.path().c_str());
  form.InstallFont();
  std::vector<std::string> commands = WaitForCommands(5);
  ASSERT_EQ(commands.size(), 5u);
  // The commands start without waiting, so only membership is checked, not order.
  EXPECT_NE(std::find(commands.begin(), commands.end(), "regsvr32 [M:\\CLS\\MSOUTL32.OCX]"),
            commands.end());

  form.CreateShortcut();
  std::string entry = testing::ReadFile(DesktopHost() + "/.desktop");
  // The entry escapes backslashes, so each backslash of M:\WS\K.fxp appears four times in the file
  // text.
  EXPECT_NE(entry.find(" -t \"M:\\\\\\\\WS\\\\\\\\K.fxp\"\n"), std::string::npos) << entry;
}

TEST_F(AssistantTest, CreateShortcutWritesTheDesktopEntryForTheProgramFolder) {
  server_.WriteFile("vexa/WS/Vfp7.exe", "", true);
  server_.WriteFile("vexa/BMP/vexa.ico", "");
  WriteSettingIni("[Common]\nShortcutName = Vexa Accounting\n");
  MainForm form(kAssistantFolder);
  form.CreateShortcut();
  // Exec uses the host path of the target but keeps the argument in its escaped Windows form. The
  // window style is carried as an extra key.
  EXPECT_EQ(testing::ReadFile(DesktopHost() + "/Vexa Accounting.desktop"),
            "[Desktop Entry]\nType=Application\nName=Vexa Accounting\n"
            "Exec=" +
                ProgramHost() +
                "/WS/Vfp7.exe -t "
                "\"\\\\\\\\\\\\\\\\acctsrv\\\\\\\\vexa\\\\\\\\WS\\\\\\\\K.fxp\"\n"
                "Path=" +
                ProgramHost() + "/WS\nIcon=" + ProgramHost() +
                "/BMP/vexa.ico\n"
                "Terminal=false\nX-Vexa-WindowStyle=3\n");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Da tao shortcut 'Vexa Accounting'tren desktop");
  EXPECT_EQ(boxes_[0].type, kMbOk | kMbIconInformation);
  // Without ws.rar, C:\ws is not created and rar is not started.
  EXPECT_FALSE(Exists(local_c_.path() + "/ws"));
  GiveStartedProgramsTime();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(AssistantTest, CreateShortcutWithWsRarExtractsItToCWsAndPointsThere) {
  server_.WriteFile("vexa/Assistant/ws.rar", "archive");
  AddRecordingProgram(AssistantHost(), "rar.exe");
  MainForm form(kAssistantFolder);
  form.CreateShortcut();  // no ShortcutName: the entry is named only ".desktop"
  EXPECT_EQ(WaitForCommands(1),
            std::vector<std::string>{"rar.exe [e] [-o+] [\\\\acctsrv\\vexa\\Assistant\\ws.rar] "
                                     "[c:\\ws]"});
  EXPECT_TRUE(Exists(local_c_.path() + "/ws"));
  std::string entry = testing::ReadFile(DesktopHost() + "/.desktop");
  EXPECT_NE(entry.find("\nExec=" + local_c_.path() + "/ws/vfp7.exe -t "), std::string::npos)
      << entry;
  EXPECT_NE(entry.find("\nPath=" + ProgramHost() + "/WS\n"), std::string::npos) << entry;
  EXPECT_EQ(boxes_.at(0).text, "Da tao shortcut ''tren desktop");

  form.CreateShortcut();  // again, with C:\ws in place: it replaces the entry
  // The second run extracts again, so two rar commands are logged in all.
  EXPECT_EQ(WaitForCommands(2).size(), 2u);
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(AssistantTest, AShortcutThatCannotBeWrittenIsReportedAndTheFormGoesOn) {
  // A plain file named Desktop makes saving the shortcut fail.
  user_home_.WriteFile("Desktop", "a file where the desktop folder should be");
  MainForm form(kAssistantFolder);
  form.CreateShortcut();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].type, kMbOk | kMbIconError);
  EXPECT_EQ(boxes_[0].caption, "Vexa Accounting Assistant");
  EXPECT_FALSE(boxes_[0].text.empty());

  // -1 returns before RunAction, so no further box appears.
  form.InstallComponent(-1);  // the form still works after the error
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(AssistantTest, InstallFontStartsTheFiveInstallationCommandsOnTheProgramFolder) {
  // The default environment gives the SetupAPI form of the font command.
  EXPECT_EQ(
      InstallFontCommands("P:\\", *LoadSettings()),
      (std::vector<std::string>{
          "RunDLL32.EXE SetupAPI.dll,InstallHinfSection DefaultInstall 132 P:\\Fonts\\instfont.inf",
          "REGSVR32 P:\\CLS\\MSOUTL32.OCX", "REGSVR32 P:\\CLS\\MSCHRT20.OCX",
          "REGEDIT /S P:\\FONTS\\VFP7.REG", "REGEDIT /S P:\\FONTS\\EnabledNetHelp.REG"}));
  MainForm form(kAssistantFolder);
  form.InstallFont();
  // The results are sorted because the five starts are not awaited and may log in any order.
  EXPECT_EQ(
      Sorted(WaitForCommands(5)),
      (std::vector<std::string>{"regedit [/S] [\\\\acctsrv\\vexa\\FONTS\\EnabledNetHelp.REG]",
                                "regedit [/S] [\\\\acctsrv\\vexa\\FONTS\\VFP7.REG]",
                                "regsvr32 [\\\\acctsrv\\vexa\\CLS\\MSCHRT20.OCX]",
                                "regsvr32 [\\\\acctsrv\\vexa\\CLS\\MSOUTL32.OCX]",
                                "rundll32 [SetupAPI.dll,InstallHinfSection] [DefaultInstall] [132] "
                                "[\\\\acctsrv\\vexa\\Fonts\\instfont.inf]"}));
  // A successful font install shows no box.
  EXPECT_TRUE(boxes_.empty());

  // An OS value without "_NT" switches the first command to the RunDLL and SetupX form.
  WriteHomeSettings("[environment]\nOS = Windows_95\n");
  EXPECT_EQ(InstallFontCommands("P:\\", *LoadSettings())[0],
            "RunDLL.EXE SetupX.dll,InstallHinfSection DefaultInstall 132 P:\\Fonts\\instfont.inf");
}

TEST_F(AssistantTest, InstallComponentStartsTheSelectedEntrysCommandAndNothingWithoutEntries) {
  server_.MakeFolder("vexa/Setup");
  AddRecordingProgram(ProgramHost() + "/Setup", "v2010");
  WriteSettingIni(
      "[Install component Text]\nCom1=Vexa 2008\nCom2=Vexa 2010\n"
      "[Install component File]\nCom1=Setup\\v2008.exe\nCom2=Setup\\v2010.exe /silent\n");
  MainForm form(kAssistantFolder);
  form.Load();
  // Index 1 selects Com2, whose file carries /silent. Only v2010 is a recording program here.
  form.InstallComponent(1);
  EXPECT_EQ(WaitForCommands(1), std::vector<std::string>{"v2010 [/silent]"});

  WriteSettingIni("");
  MainForm empty(kAssistantFolder);
  empty.Load();
  // selected_component() is -1 for the empty list, so nothing is started.
  empty.InstallComponent(empty.selected_component());
  GiveStartedProgramsTime();
  EXPECT_EQ(Commands().size(), 1u);
  EXPECT_TRUE(boxes_.empty());  // a command that cannot be started is not looked at
}

TEST_F(AssistantTest, ExecCommandGivesTheStartResult) {
  // A started program gives a value above 31. A missing program gives 2, WinExec's file-not-found
  // result.
  EXPECT_GT(ExecCommand("regedit /s x.reg", kShowNormal), 31);
  EXPECT_EQ(ExecCommand("no-such-program", kShowNormal), 2);
  EXPECT_EQ(WaitForCommands(1), std::vector<std::string>{"regedit [/s] [x.reg]"});
  // The blanks around the folder are trimmed in Data Source.
  EXPECT_EQ(BuildConnString("  M:\\Sys "),
            "Provider=VFPOLEDB.1;Data Source=M:\\Sys;Password=;Collating Sequence=MACHINE");
}

}  // namespace
}  // namespace vexa::assistant
