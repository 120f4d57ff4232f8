// frmMain: the assistant's only window. It lays its controls out at their places (twips at
// 15 to the pixel), fills the drive and version lists through MainForm's load step and hands
// each click on a clickable label to MainForm's action. Every control carries its name as
// its object name (lblMapDrive, cbDrive, Image1, ...).
#pragma once

#include <QComboBox>
#include <QWidget>

#include "assistant/main_form.h"

namespace vexa::assistant {

class FrmMain : public QWidget {
 public:
  // Builds the window and runs the load step; the title label shows kAppTitle.
  explicit FrmMain(std::string assistant_folder);

  const MainForm& form() const { return form_; }

 protected:
  void showEvent(QShowEvent* event) override;  // centres the window at its first show

 private:
  void BuildPictures();
  void BuildLabels();
  void BuildLists();
  void FillLists();

  MainForm form_;
  QComboBox* cb_drive_ = nullptr;
  QComboBox* cb_version_ = nullptr;
  bool centred_ = false;
};

}  // namespace vexa::assistant
