/*
 * Builds the assistant's fixed-size window from places given in twips, turned into pixels at 15 to
 * the pixel. The window holds pictures, styled labels and two combo boxes. The constructor builds
 * the controls first, then runs MainForm::Load and copies its component texts and free drive
 * letters into the lists with their preselected indexes. The clickable labels' actions read those
 * lists at click time and call MainForm. showEvent centres the window on the primary screen at its
 * first show only.
 */
#include "frm_main.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <functional>

#include "assistant/start_up.h"
#include "assistant/window_texts.h"
#include "clickable_label.h"
#include "pictures.h"

namespace vexa::assistant {
namespace {

constexpr int kTwipsPerPixel = 15;

// The fonts the window was drawn with are not on this platform; DejaVu Sans, which has
// every Vietnamese letter, stands in for each of them. Its letters are wider than theirs, so
// it is drawn narrowed, which lets every text fit the place the window gives it.
constexpr char kFontFamily[] = "DejaVu Sans";
constexpr int kFontStretch = 78;  // percent of the normal width

const QColor kDarkBlue(0, 0, 192);
const QColor kRed(255, 0, 0);
const QColor kLightYellow(255, 255, 192);
const QColor kGrey(192, 192, 192);

// Integer division drops any remainder: 1620 twips give 108 px, 60 give 4 px and 15 give 1 px.
QRect Place(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

// Every control gets the same family, narrowed to kFontStretch percent.
QFont Font(double points, bool bold) {
  QFont font(kFontFamily);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setStretch(kFontStretch);
  return font;
}

struct LabelLook {
  const char* name;
  QRect place;
  double points;
  bool bold;
  QColor color;  // invalid: the window-text colour
  QString text;
};

QString Ascii(const char* text) {
  return QString::fromLatin1(text);
}

QString Vietnamese(std::string_view tcvn3_bytes) {
  return QString::fromStdString(Tcvn3ToUtf8(tcvn3_bytes));
}

void Style(QLabel* label, const LabelLook& look) {
  label->setObjectName(look.name);
  label->setGeometry(look.place);
  label->setFont(Font(look.points, look.bold));
  label->setText(look.text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // 480 twips make 32 px and wrap, while 240 (16 px) and the title's 435 (29 px) stay on one line.
  label->setWordWrap(look.place.height() > 30);  // the two-line notes
  // An invalid colour leaves the palette alone, so the label keeps the window-text colour.
  if (look.color.isValid()) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, look.color);
    label->setPalette(palette);
  }
}

QLabel* Picture(QWidget* parent, const char* name, QRect place, const QPixmap& pixmap,
                bool stretched) {
  auto* image = new QLabel(parent);
  image->setObjectName(name);
  image->setGeometry(place);
  image->setPixmap(pixmap);
  // Stretched pictures are scaled to their place; the bullets are shown at their own size.
  image->setScaledContents(stretched);
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return image;
}

}  // namespace

// The order matters: lblTitle must exist before it is looked up, and the lists must exist and Load
// must run before FillLists. The title's text in the label table is empty and is set here.
FrmMain::FrmMain(std::string assistant_folder) : form_(std::move(assistant_folder)) {
  setObjectName("frmMain");
  setWindowTitle("Vexa accounting assistant");
  setWindowIcon(WindowIcon());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  // 11025 by 7215 twips gives a window of 735 by 481 px.
  setFixedSize(11025 / kTwipsPerPixel, 7215 / kTwipsPerPixel);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  BuildPictures();
  BuildLabels();
  BuildLists();
  form_.Load();
  FillLists();
  findChild<QLabel*>("lblTitle")->setText(kAppTitle);
}

void FrmMain::showEvent(QShowEvent* event) {
  // centred_ keeps later shows from moving a window the user has placed. The offset by
  // rect().center() puts the window's middle on the screen's middle.
  if (!centred_) {
    centred_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->availableGeometry().center() - rect().center());
    }
  }
  QWidget::showEvent(event);
}

void FrmMain::BuildPictures() {
  Picture(this, "Image1", Place(120, 240, 1620, 660), LogoPicture(), true);
  Picture(this, "Image2", Place(0, 1080, 11025, 15), RulePicture(), true);
  Picture(this, "Image8", Place(240, 1320, 60, 60), BulletPicture(), false);
  Picture(this, "Image3", Place(225, 2160, 60, 60), BulletPicture(), false);
  Picture(this, "Image4", Place(225, 3000, 60, 60), BulletPicture(), false);
  Picture(this, "Image5", Place(225, 3840, 60, 60), BulletPicture(), false);
  Picture(this, "Image6", Place(240, 5400, 60, 60), BulletPicture(), false);
  Picture(this, "Image7", Place(0, 6720, 11055, 270), FooterPicture(), true);
}

void FrmMain::BuildLabels() {
  using Action = std::function<void()>;
  // A clickable row with this empty action, such as lblInstallCom1, shows the hand pointer but
  // does nothing.
  const Action none;
  const QColor text;  // the window-text colour
  // The actions capture this and read cb_drive_ and cb_version_ only when clicked. Those are still
  // null here and are set by BuildLists before the window can take a click.
  const struct {
    LabelLook look;
    bool clickable;
    Action action;
  } labels[] = {
      {{"lblTitle", Place(3240, 240, 4455, 435), 18, true, kRed, ""}, false, none},
      {{"lblMapDrive", Place(390, 1200, 1515, 240), 9.75, true, kDarkBlue, Ascii("Tao o dia map")},
       true,
       [this] { form_.MapDrive(cb_drive_->currentText().toStdString()); }},
      {{"Label1", Place(615, 1440, 10245, 240), 9.75, false, text, Vietnamese(tcvn3::kLabel1)},
       false,
       none},
      {{"Label5", Place(600, 1680, 1005, 240), 9.75, true, text, Vietnamese(tcvn3::kLabel5)},
       false,
       none},
      {{"lblCreateShortCut", Place(375, 2040, 2190, 240), 9.75, true, kDarkBlue,
        Ascii("Tao desktop shortcut")},
       true,
       [this] { form_.CreateShortcut(); }},
      {{"Label3", Place(600, 2280, 10245, 480), 9.75, false, text, Vietnamese(tcvn3::kLabel3)},
       false,
       none},
      {{"lblInstallFont", Place(375, 2880, 3615, 240), 9.75, true, kDarkBlue,
        Ascii("Cai dat font chu va control he thong")},
       true,
       [this] { form_.InstallFont(); }},
      {{"Label4", Place(600, 3120, 10245, 480), 9.75, false, text, Vietnamese(tcvn3::kLabel4)},
       false,
       none},
      {{"Label7", Place(375, 3720, 4440, 240), 9.75, true, kDarkBlue,
        Ascii("Cai dat cac giao thuc truy cap co so du lieu")},
       false,
       none},
      {{"Label6", Place(600, 3960, 10245, 480), 9.75, false, text, Vietnamese(tcvn3::kLabel6)},
       false,
       none},
      {{"lblInstallCom1", Place(600, 4440, 3990, 240), 9.75, false, text,
        Vietnamese(tcvn3::kLblInstallCom1)},
       true,
       none},
      {{"LblInstallCom", Place(9120, 4800, 1410, 315), 9.75, true, text,
        Vietnamese(tcvn3::kLblInstallCom)},
       true,
       [this] { form_.InstallComponent(cb_version_->currentIndex()); }},
      {{"Label9", Place(390, 5280, 4245, 240), 9.75, true, kDarkBlue,
        Ascii("Tat chuong trinh Vexa tren tat ca may tram")},
       false,
       none},
      {{"Label8", Place(615, 5520, 10245, 480), 9.75, false, text, Vietnamese(tcvn3::kLabel8)},
       false,
       none},
      {{"lblShutdownyes", Place(600, 6120, 1365, 240), 9.75, true, text,
        Vietnamese(tcvn3::kLblShutdownyes)},
       true,
       [this] { form_.StopWorkstations(); }},
      {{"Label11", Place(2040, 6120, 45, 225), 9.75, true, text, Vietnamese(tcvn3::kLabel11)},
       false,
       none},
      {{"lblShutdownNo", Place(2160, 6120, 3885, 240), 9.75, true, text,
        Vietnamese(tcvn3::kLblShutdownNo)},
       true,
       [this] { form_.AllowWorkstations(); }},
      {{"lblAbout", Place(9360, 6960, 1590, 195), 8.25, false, kGrey, Vietnamese(tcvn3::kLblAbout)},
       false,
       none},
  };
  for (const auto& label : labels) {
    // Each widget has the window as its Qt parent, which owns and deletes it.
    QLabel* widget = label.clickable ? new ClickableLabel(this, label.action) : new QLabel(this);
    Style(widget, label.look);
  }
  // After the table, the install label is made to look like a button. setAutoFillBackground is
  // needed for its Window colour to be painted.
  auto* install = findChild<QLabel*>("LblInstallCom");
  install->setAlignment(Qt::AlignCenter);
  install->setFrameShape(QFrame::Box);
  install->setAutoFillBackground(true);
  QPalette palette = install->palette();
  palette.setColor(QPalette::Window, kLightYellow);
  install->setPalette(palette);
}

void FrmMain::BuildLists() {
  cb_drive_ = new QComboBox(this);
  cb_drive_->setObjectName("cbDrive");
  cb_drive_->setGeometry(Place(1320, 1680, 855, 315));
  cb_drive_->setFont(Font(8.25, true));
  // The drive list is editable, so MapDrive receives whatever text is in the box, not only a
  // listed letter.
  cb_drive_->setEditable(true);
  cb_version_ = new QComboBox(this);
  cb_version_->setObjectName("cbVersion");
  cb_version_->setGeometry(Place(720, 4800, 8295, 360));
  cb_version_->setFont(Font(9.75, true));
}

void FrmMain::FillLists() {
  for (const std::string& text : form_.component_texts()) {
    cb_version_->addItem(QString::fromStdString(text));
  }
  // When Load found nothing, the index is -1, which leaves the box with no current item; the same
  // holds for the drive list.
  cb_version_->setCurrentIndex(form_.selected_component());
  for (const std::string& letter : form_.free_drives()) {
    cb_drive_->addItem(QString::fromStdString(letter));
  }
  cb_drive_->setCurrentIndex(form_.selected_drive());
}

}  // namespace vexa::assistant
