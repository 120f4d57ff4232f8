/*
 * Shows a platform message-box request as a modal QMessageBox and returns the platform's answer
 * code. The request type packs the icon into the bits 0xF0 and the button set into 0x0F. IconOf
 * and ButtonsOf decode each half, and PresentWithQt builds the box from them, sets its default and
 * escape buttons, runs it and maps the clicked button back to an answer.
 */
#include "qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vexa::assistant {
namespace {

QMessageBox::Icon IconOf(unsigned type) {
  switch (type & 0xF0) {
    case platform::kMbIconError:
      return QMessageBox::Critical;
    case platform::kMbIconQuestion:
      return QMessageBox::Question;
    case platform::kMbIconWarning:
      return QMessageBox::Warning;
    case platform::kMbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// For a single button both answers are kIdOk, so however the box ends, the answer is OK.
struct Buttons {
  QMessageBox::StandardButton first;
  QMessageBox::StandardButton second;  // NoButton for a single button
  int first_answer;
  int second_answer;
};

Buttons ButtonsOf(unsigned type) {
  switch (type & 0x0F) {
    case platform::kMbYesNo:
      return {QMessageBox::Yes, QMessageBox::No, platform::kIdYes, platform::kIdNo};
    case platform::kMbOkCancel:
      return {QMessageBox::Ok, QMessageBox::Cancel, platform::kIdOk, platform::kIdCancel};
    default:
      return {QMessageBox::Ok, QMessageBox::NoButton, platform::kIdOk, platform::kIdOk};
  }
}

}  // namespace

int PresentWithQt(const platform::MessageBoxRequest& request) {
  Buttons buttons = ButtonsOf(request.type);
  QMessageBox box(IconOf(request.type), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), buttons.first | buttons.second,
                  QApplication::activeWindow());
  bool second_default =
      (request.type & platform::kMbDefButton2) != 0 && buttons.second != QMessageBox::NoButton;
  box.setDefaultButton(second_default ? buttons.second : buttons.first);
  // Closing the box counts as pressing the escape button, and clickedButton then returns that
  // button, so a close gives second_answer.
  box.setEscapeButton(buttons.second != QMessageBox::NoButton ? buttons.second : buttons.first);
  box.exec();
  return box.clickedButton() == box.button(buttons.first) ? buttons.first_answer
                                                          : buttons.second_answer;
}

}  // namespace vexa::assistant
