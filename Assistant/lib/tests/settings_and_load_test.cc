// Start-up values, Setting.ini and the load step that fills the window's two lists.
#include <string>

#include "assistant/main_form.h"
#include "assistant/read_setting.h"
#include "assistant/start_up.h"
#include "assistant/window_texts.h"
#include "assistant_fixture.h"
#include "platform/home/settings.h"

namespace vexa::assistant {
namespace {

using platform::LoadSettings;

// The host path is turned into a Windows path through the home settings. A program in the share's
// Assistant folder gives \\acctsrv\vexa\Assistant, and one in the share root gives \\acctsrv\vexa.
// One under local_c_ gives C:\Acc\Tools, even though drive D has the same path.
TEST_F(AssistantTest, TheAssistantFolderIsTheNetworkPathOfItsShareAndItsParentTheProgramFolder) {
  platform::Settings settings = *LoadSettings();
  EXPECT_EQ(AssistantFolderOf(AssistantHost() + "/VexaAssistant", settings), kAssistantFolder);
  EXPECT_EQ(AssistantFolderOf(ProgramHost() + "/VexaAssistant", settings), "\\\\acctsrv\\vexa");
  local_c_.MakeFolder("Acc/Tools");
  EXPECT_EQ(AssistantFolderOf(local_c_.path() + "/Acc/Tools/VexaAssistant", settings),
            "C:\\Acc\\Tools");

  EXPECT_EQ(ProgramFolderOf(kAssistantFolder), kProgramFolder);
  EXPECT_EQ(ProgramFolderOf("\\\\acctsrv\\vexa"), "\\\\acctsrv\\");
  EXPECT_EQ(ProgramFolderOf("C:\\Acc\\Tools"), "C:\\Acc\\");
  EXPECT_EQ(ProgramFolderOf("C:\\"), "C:\\");
}

// Before Setting.ini exists, a lookup reads empty rather than failing. Section and key match
// regardless of case. Spaces around a value are trimmed while inner ones are kept. A 300-character
// value comes back cut to 254.
TEST_F(AssistantTest, ReadSettingTrimsCutsAndDecodesValuesAndReadsWhatIsMissingAsEmpty) {
  platform::Settings settings = *LoadSettings();
  EXPECT_EQ(ReadSetting(kAssistantFolder, "Common", "ShortcutName", settings), "");  // no file
  // Com1 holds single non-ASCII bytes that must come back as the UTF-8 in the expectation.
  WriteSettingIni("[Common]\nShortcutName =   Vexa  2026   \nLong=" + std::string(300, 'x') +
                  "\n[Install component Text]\nCom1=K\xE9 to\xE1n\n");
  EXPECT_EQ(ReadSetting(kAssistantFolder, "common", "shortcutname", settings), "Vexa  2026");
  EXPECT_EQ(ReadSetting(kAssistantFolder, "Common", "Long", settings), std::string(254, 'x'));
  EXPECT_EQ(ReadSetting(kAssistantFolder, "Install component Text", "Com1", settings),
            "K\u00E9 to\u00E1n");  // code page 1252
  EXPECT_EQ(ReadSetting(kAssistantFolder, "Common", "Missing", settings), "");
  EXPECT_EQ(ReadSetting(kAssistantFolder, "Missing", "ShortcutName", settings), "");
}

// Load reads Com1, Com2, ... of [Install component Text] and stops at the first missing or blank
// value. Com4 is therefore never reached after a missing or blank Com3. selected_component is 0
// when any text was read and -1 otherwise.
TEST_F(AssistantTest, LoadListsComponentsUpToTheFirstMissingOrBlankText) {
  struct Case {
    std::string ini;
    std::vector<std::string> texts;
  } cases[] = {
      {"", {}},
      {"[Install component Text]\nCom1= Vexa 2008 \nCom2=Vexa 2010\nCom4=never read\n"
       "[Install component File]\nCom1=  Setup\\v2008.exe /q \nCom4=x.exe\n",
       {"Vexa 2008", "Vexa 2010"}},
      {"[Install component Text]\nCom1=Vexa 2008\nCom2=   \nCom3=never read\n", {"Vexa 2008"}},
  };
  for (const Case& c : cases) {
    WriteSettingIni(c.ini);
    MainForm form(kAssistantFolder);
    form.Load();
    EXPECT_EQ(form.component_texts(), c.texts) << c.ini;
    EXPECT_EQ(form.selected_component(), c.texts.empty() ? -1 : 0);
  }
  // The form is built before Setting.ini is rewritten, which shows the file is read by Load and
  // not by the constructor.
  MainForm form(kAssistantFolder);
  WriteSettingIni(cases[1].ini);
  form.Load();
  // component_file is indexed by the Com number, so index 0 is empty. Com1's file comes back
  // trimmed. Com2 has no File entry and reads empty. Com4=x.exe also reads empty because listing
  // stopped after Com2.
  EXPECT_EQ(form.component_file(0), "");
  EXPECT_EQ(form.component_file(1), "Setup\\v2008.exe /q");
  EXPECT_EQ(form.component_file(2), "");  // an empty command is stored empty
  EXPECT_EQ(form.component_file(4), "");
}

// Of 101 texts only Com1 to Com100 are kept. The file of Com100 is still read, while Com101's is
// not.
TEST_F(AssistantTest, LoadReadsAtMostAHundredComponents) {
  std::string ini = "[Install component Text]\n";
  for (int n = 1; n <= 101; ++n)
    ini += "Com" + std::to_string(n) + "=Entry " + std::to_string(n) + "\n";
  ini += "[Install component File]\nCom100=last.exe\nCom101=beyond.exe\n";
  WriteSettingIni(ini);
  MainForm form(kAssistantFolder);
  form.Load();
  ASSERT_EQ(form.component_texts().size(), 100u);
  EXPECT_EQ(form.component_texts().back(), "Entry 100");
  EXPECT_EQ(form.component_file(100), "last.exe");
}

// The free letters are A to Y without C and D. DefaultDriveMap is trimmed and matched regardless
// of case, so "m" picks M and " b " picks B. A letter in use, a value with a colon, or two letters
// falls back to the highest free letter, Y.
TEST_F(AssistantTest, LoadOffersTheFreeDriveLettersAndPreselectsTheDefaultOrTheHighest) {
  // In use: C: (local), D: (CD), M: (mapped in one case), Z: (the host root).
  std::string all_but_cdz = "ABEFGHIJKLMNOPQRSTUVWXY";
  struct Case {
    std::string default_drive;
    bool m_in_use;
    std::string selected;
  } cases[] = {
      {"", false, "Y"},   {"m", false, "M"},   {"M", true, "Y"},
      {"M:", false, "Y"}, {" b ", false, "B"}, {"MM", false, "Y"},
  };
  for (const Case& c : cases) {
    // WriteHomeSettings rewrites the whole file, so passing "" also drops drive M left over from
    // an earlier case.
    WriteHomeSettings(c.m_in_use ? "[drive M]\ntype = network\nshare = \\\\acctsrv\\vexa\n" : "");
    WriteSettingIni("[Common]\nDefaultDriveMap=" + c.default_drive + "\n");
    MainForm form(kAssistantFolder);
    form.Load();
    std::string letters;
    for (const std::string& letter : form.free_drives()) letters += letter;
    std::string expected = all_but_cdz;
    if (c.m_in_use) expected.erase(expected.find('M'), 1);
    EXPECT_EQ(letters, expected) << c.default_drive;
    ASSERT_GE(form.selected_drive(), 0);
    EXPECT_EQ(form.free_drives()[form.selected_drive()], c.selected) << c.default_drive;
  }
}

TEST_F(AssistantTest, LoadWithoutSettingIniSelectsTheHighestFreeLetterAndNoComponent) {
  MainForm form(kAssistantFolder);
  form.Load();
  EXPECT_EQ(form.free_drives()[form.selected_drive()], "Y");
  EXPECT_TRUE(form.component_texts().empty());
  EXPECT_EQ(form.selected_component(), -1);
  // A missing Setting.ini is not reported with a box.
  EXPECT_TRUE(boxes_.empty());
}

// C and D are already mapped by the fixture, so adding every other letter from A to Y leaves none
// free.
TEST_F(AssistantTest, LoadWithEveryLetterInUseSelectsNoDrive) {
  std::string extra;
  for (char letter = 'A'; letter <= 'Y'; ++letter) {
    if (letter != 'C' && letter != 'D') {
      extra += std::string("[drive ") + letter + "]\npath = " + local_c_.path() + "\n";
    }
  }
  WriteHomeSettings(extra);
  MainForm form(kAssistantFolder);
  form.Load();
  EXPECT_TRUE(form.free_drives().empty());
  EXPECT_EQ(form.selected_drive(), -1);
}

TEST(WindowTexts, DecodeFromTheirTcvn3Bytes) {
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLabel1),
            "Tạo ổ đĩa Map để truy suất thư mục nhanh hơn. Tránh được một số lỗi khi backup và "
            "xuất excel");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLabel5), "ổ đĩa map");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLabel3),
            "Tạo biểu tưởng ngoài màn hình desktop để mở chương trình nhanh chóng. Nếu đã có biểu "
            "tưởng chương trình sẽ thay thế");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLabel4),
            "Chương trình sẽ cài vào hệ thống font tiêu chuẩn việt nam ABC. Sử dụng chức năng này "
            "khi chạy chương trình không thấy được tiếng việt hay in ấn không ra tiếng việt");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLblInstallCom1), "Chọn phiên bản chương trình Vexa Accounting");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLblInstallCom), "Cài đặt");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLabel8),
            "Chức năng này dùng khi cần để backup số liệu, nâng cấp chương trình, bảo trì số liệu, "
            "chỉnh sửa hệ thống. Chức năng này chỉ có hiệu lực với các phiên bản sau Vexa "
            "accounting 2008");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLblShutdownyes), "Tắt máy trạm");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLabel11), "|");
  EXPECT_EQ(Tcvn3ToUtf8(tcvn3::kLblShutdownNo), "Cho phép máy trạm chạy chương trình");
  std::string note = Tcvn3ToUtf8(tcvn3::kLabel6);
  EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1) << note;
}

}  // namespace
}  // namespace vexa::assistant
