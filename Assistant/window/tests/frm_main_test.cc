// The window on Qt's offscreen platform: its controls, the lists after load, the clicks on
// the labels, the Qt message boxes, and a screenshot for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "assistant_fixture.h"
#include "frm_main.h"
#include "qt_message_box.h"

// LeakSanitizer (asan preset): fontconfig, which Qt asks for the fonts, keeps a pattern it
// never frees. Only that third-party library is exempt; every leak of ours is still reported.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer reads this string as its suppression list, one rule per line; a leak whose stack
  // passes through the named library is not reported.
  return "leak:libfontconfig.so\n";
}

namespace vexa::assistant {
namespace {

// Builds FrmMain windows on the offscreen platform, on top of AssistantTest, whose folder,
// settings writers, recorded boxes and commands the tests use.
class FrmMainTest : public AssistantTest {
 protected:
  // Runs once per suite. Only one QApplication may exist in a process, so a later suite reuses the
  // one already made. Qt reads QT_QPA_PLATFORM when QApplication is constructed, so the offscreen
  // platform, which needs no display, is set before that.
  static void SetUpTestSuite() {
    if (QApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, so they are static to outlive it.
    static int argc = 1;
    static char name[] = "assistant_window_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the test program
  }

  template <typename T>
  static T* Child(const QWidget& window, const char* name) {
    // findChild searches all descendants by object name. A miss is recorded as a failure, and
    // nullptr is still returned for the caller to check.
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
};

// The box's item texts, in list order.
QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

TEST_F(FrmMainTest, LaysOutTheControlsWithTheirTextsFontsAndColours) {
  FrmMain window(kAssistantFolder);
  EXPECT_EQ(window.windowTitle(), "Vexa accounting assistant");
  EXPECT_EQ(window.size(), QSize(735, 481));
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(window.windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(window.windowIcon().isNull());

  // One row per named child: its geometry in the parent, its expected text, and whether it shows
  // the pointing-hand cursor, which only the clickable labels do. Label6 and lblAbout have no text
  // here; they are checked after the loop.
  struct Control {
    const char* name;
    QRect place;
    const char* text;  // nullptr: a picture or a list
    bool pointer;
  } controls[] = {
      {"Image1", {8, 16, 108, 44}, nullptr, false},
      {"lblTitle", {216, 16, 297, 29}, "Vexa Accounting Assistant", false},
      {"Image2", {0, 72, 735, 1}, nullptr, false},
      {"Image8", {16, 88, 4, 4}, nullptr, false},
      {"lblMapDrive", {26, 80, 101, 16}, "Tao o dia map", true},
      {"Label1",
       {41, 96, 683, 16},
       "Tạo ổ đĩa Map để truy suất thư mục nhanh hơn. Tránh được một số lỗi khi backup và xuất "
       "excel",
       false},
      {"Label5", {40, 112, 67, 16}, "ổ đĩa map", false},
      {"cbDrive", {88, 112, 57, 21}, nullptr, false},
      {"Image3", {15, 144, 4, 4}, nullptr, false},
      {"lblCreateShortCut", {25, 136, 146, 16}, "Tao desktop shortcut", true},
      {"Label3",
       {40, 152, 683, 32},
       "Tạo biểu tưởng ngoài màn hình desktop để mở chương trình nhanh chóng. Nếu đã có biểu "
       "tưởng chương trình sẽ thay thế",
       false},
      {"Image4", {15, 200, 4, 4}, nullptr, false},
      {"lblInstallFont", {25, 192, 241, 16}, "Cai dat font chu va control he thong", true},
      {"Label4",
       {40, 208, 683, 32},
       "Chương trình sẽ cài vào hệ thống font tiêu chuẩn việt nam ABC. Sử dụng chức năng này khi "
       "chạy chương trình không thấy được tiếng việt hay in ấn không ra tiếng việt",
       false},
      {"Image5", {15, 256, 4, 4}, nullptr, false},
      {"Label7", {25, 248, 296, 16}, "Cai dat cac giao thuc truy cap co so du lieu", false},
      {"Label6", {40, 264, 683, 32}, nullptr, false},
      {"lblInstallCom1", {40, 296, 266, 16}, "Chọn phiên bản chương trình Vexa Accounting", true},
      {"cbVersion", {48, 320, 553, 24}, nullptr, false},
      {"LblInstallCom", {608, 320, 94, 21}, "Cài đặt", true},
      {"Image6", {16, 360, 4, 4}, nullptr, false},
      {"Label9", {26, 352, 283, 16}, "Tat chuong trinh Vexa tren tat ca may tram", false},
      {"Label8",
       {41, 368, 683, 32},
       "Chức năng này dùng khi cần để backup số liệu, nâng cấp chương trình, bảo trì số liệu, "
       "chỉnh sửa hệ thống. Chức năng này chỉ có hiệu lực với các phiên bản sau Vexa accounting "
       "2008",
       false},
      {"lblShutdownyes", {40, 408, 91, 16}, "Tắt máy trạm", true},
      {"Label11", {136, 408, 3, 15}, "|", false},
      {"lblShutdownNo", {144, 408, 259, 16}, "Cho phép máy trạm chạy chương trình", true},
      {"Image7", {0, 448, 737, 18}, nullptr, false},
      {"lblAbout", {624, 464, 106, 13}, nullptr, false},
  };
  for (const Control& control : controls) {
    QWidget* widget = Child<QWidget>(window, control.name);
    // Child has already reported the missing widget.
    if (widget == nullptr) continue;
    EXPECT_EQ(widget->geometry(), control.place) << control.name;
    EXPECT_EQ(widget->cursor().shape() == Qt::PointingHandCursor, control.pointer) << control.name;
    auto* label = qobject_cast<QLabel*>(widget);
    // The text and glyph checks apply only to QLabel widgets.
    if (label == nullptr) continue;
    if (control.text != nullptr) {
      EXPECT_EQ(label->text(), QString::fromUtf8(control.text));
    }
    // Every character shows in the font the platform has.
    QFontMetrics metrics(label->font());
    // inFont asks the label's resolved font for a glyph, so a missing Vietnamese letter fails with
    // its code point. The newline is a line break, not a glyph.
    for (QChar c : label->text()) {
      if (c != '\n') {
        EXPECT_TRUE(metrics.inFont(c)) << control.name << " " << static_cast<int>(c.unicode());
      }
    }
  }
  // Label6's text spans exactly two lines.
  EXPECT_EQ(Child<QLabel>(window, "Label6")->text().count('\n'), 1);
  EXPECT_FALSE(Child<QLabel>(window, "lblAbout")->text().isEmpty());

  auto* title = Child<QLabel>(window, "lblTitle");
  // QFontInfo gives the family actually matched, not the one requested, so this fails when DejaVu
  // Sans is not installed.
  EXPECT_EQ(QFontInfo(title->font()).family(), "DejaVu Sans");
  EXPECT_TRUE(title->font().bold());
  EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 18);
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Child<QLabel>(window, "lblMapDrive")->palette().color(QPalette::WindowText),
            QColor(0, 0, 192));
  EXPECT_DOUBLE_EQ(Child<QLabel>(window, "Label1")->font().pointSizeF(), 9.75);
  EXPECT_FALSE(Child<QLabel>(window, "Label1")->font().bold());
  EXPECT_EQ(Child<QLabel>(window, "lblAbout")->palette().color(QPalette::WindowText),
            QColor(192, 192, 192));
  auto* install = Child<QLabel>(window, "LblInstallCom");
  EXPECT_TRUE(install->autoFillBackground());
  EXPECT_EQ(install->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(install->frameShape(), QFrame::Box);
  EXPECT_FALSE(Child<QLabel>(window, "Label3")->autoFillBackground());

  // The screenshot, for a person to look at.
  WriteSettingIni(
      "[Common]\nDefaultDriveMap=M\n[Install component Text]\n"
      "Com1=Vexa Accounting 2010 (SQL Server)\nCom2=Vexa Accounting 2008\n");
  // FrmMain reads the settings when it is constructed, so a second window is built to show the
  // lists filled.
  FrmMain filled(kAssistantFolder);
  filled.show();
  // mkpath also succeeds when the folder already exists.
  ASSERT_TRUE(QDir().mkpath(VEXA_ARTIFACT_DIR));
  // grab renders the shown window into a pixmap, and the .png suffix picks the file format.
  EXPECT_TRUE(filled.grab().save(VEXA_ARTIFACT_DIR "/frmMain.png"));
}

TEST_F(FrmMainTest, FillsTheDriveAndVersionListsAtLoad) {
  WriteHomeSettings("[drive M]\ntype = network\nshare = \\\\acctsrv\\vexa\n");
  WriteSettingIni(
      "[Common]\nDefaultDriveMap=b\n[Install component Text]\nCom1=Vexa 2008\n"
      "Com2=Vexa 2010\n");
  FrmMain window(kAssistantFolder);
  auto* drives = Child<QComboBox>(window, "cbDrive");
  // Drive M, which the home settings already map, is not offered.
  EXPECT_EQ(Items(*drives).join(""), "ABEFGHIJKLNOPQRSTUVWXY");
  // The settings' lower-case b selects the upper-case item B.
  EXPECT_EQ(drives->currentText(), "B");
  // The list is editable, so a letter can be typed in, as the click test does with q.
  EXPECT_TRUE(drives->isEditable());
  auto* versions = Child<QComboBox>(window, "cbVersion");
  EXPECT_EQ(Items(*versions), QStringList({"Vexa 2008", "Vexa 2010"}));
  EXPECT_EQ(versions->currentIndex(), 0);
  EXPECT_FALSE(versions->isEditable());
}

TEST_F(FrmMainTest, AClickOnEachLabelReachesItsAction) {
  server_.MakeFolder("vexa/Setup");
  AddRecordingProgram(ProgramHost() + "/Setup", "v2010");
  WriteSettingIni(
      "[Common]\nShortcutName=Vexa\n[Install component Text]\nCom1=Vexa 2008\n"
      "Com2=Vexa 2010\n[Install component File]\nCom2=Setup\\v2010.exe\n");
  yes_no_answer_ = platform::kIdNo;
  FrmMain window(kAssistantFolder);
  window.show();
  auto click = [&](const char* name) {
    QTest::mouseClick(Child<QLabel>(window, name), Qt::LeftButton);
  };

  // The typed letter is used as it stands, lower case, in the net use command.
  Child<QComboBox>(window, "cbDrive")->setEditText("q");
  click("lblMapDrive");
  // WaitForCommands counts every command recorded so far, so the totals grow: 1 after mapping, 6
  // once the font install adds five, and 7 after the component install.
  EXPECT_EQ(WaitForCommands(1).back(), "net [USE] [q:] [\\\\acctsrv\\vexa]");
  click("lblInstallFont");
  EXPECT_EQ(WaitForCommands(6).size(), 6u);
  // Index 1 is Com2, whose install file is Setup\v2010.exe, hence the v2010 in the last command.
  Child<QComboBox>(window, "cbVersion")->setCurrentIndex(1);
  click("LblInstallCom");
  EXPECT_EQ(WaitForCommands(7).size(), 7u);
  EXPECT_NE(Commands().back().find("v2010"), std::string::npos);
  // Of the four clicks below, three add a box and lblInstallCom1 adds none. With the mapping box,
  // that makes four texts, in click order.
  click("lblCreateShortCut");
  click("lblShutdownyes");
  click("lblShutdownNo");
  click("lblInstallCom1");
  std::vector<std::string> texts;
  for (const auto& box : boxes_) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Program directory map to q:", "Da tao shortcut 'Vexa'tren desktop",
                       "Tat chuong trinh tren tat ca may tram ?",
                       "Cho phep may tram chay chuong trinh ?"}));
  // The shortcut file is named after ShortcutName from the settings.
  EXPECT_NE(testing::ReadFile(DesktopHost() + "/Vexa.desktop"), "");
}

TEST_F(FrmMainTest, QtMessageBoxesCarryTheCaptionButtonsAndDefault) {
  QString title;
  bool no_is_default = false;
  // The zero-delay timer fires inside the box's own event loop, once exec has shown the box, so
  // the lambda can read the box and click Yes.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    no_is_default = box->defaultButton() == box->button(QMessageBox::No);
    box->button(QMessageBox::Yes)->click();
  });
  // DefButton2 makes No, the second button, the default.
  unsigned question = platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2;
  EXPECT_EQ(PresentWithQt(
                {"Tat chuong trinh tren tat ca may tram ?", "Vexa Accounting Assistant", question}),
            platform::kIdYes);
  EXPECT_EQ(title, "Vexa Accounting Assistant");
  EXPECT_TRUE(no_is_default);

  // Closing without a button counts as the escape button: No for Yes/No, and OK for a lone OK
  // button.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(PresentWithQt({"?", "Vexa Accounting Assistant", question}), platform::kIdNo);
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(PresentWithQt({"Can not map drive", "Vexa Accounting Assistant", platform::kMbOk}),
            platform::kIdOk);
}

}  // namespace
}  // namespace vexa::assistant
