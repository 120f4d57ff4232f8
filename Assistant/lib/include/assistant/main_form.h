// frmMain without its widgets: the load step that fills the two lists, and the six actions
// of the window's clickable labels.
//
// Every message box goes through platform::MessageBox with the title kAppTitle. An error
// raised inside an action (the data folder cannot be opened, the shortcut cannot be
// written, ...) is shown in a message box with the error's text and ends only that action;
// the window stays open.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::assistant {

class MainForm {
 public:
  static constexpr int kComponentSlots = 101;  // slots 1 to 100; slot 0 stays empty

  // `assistant_folder`: the Windows form of the assistant's own folder (see start_up.h).
  explicit MainForm(std::string assistant_folder);

  // The load step: reads the component entries Com1, Com2, ... of Setting.ini up to the
  // first missing or blank text (at most 100) and selects the first; lists the drive letters
  // A to Z that do not exist and selects DefaultDriveMap when it is one of them (compared in
  // upper case with the whole value), else the highest free letter.
  void Load();

  const std::string& assistant_folder() const { return assistant_folder_; }
  const std::string& program_folder() const { return program_folder_; }
  const std::vector<std::string>& component_texts() const { return component_texts_; }
  const std::string& component_file(int slot) const { return component_files_.at(slot); }
  int selected_component() const { return selected_component_; }  // -1: none
  const std::vector<std::string>& free_drives() const { return free_drives_; }
  int selected_drive() const { return selected_drive_; }  // -1: none

  // lblMapDrive: maps `letter` (used as typed) to the program folder's share with NET USE;
  // "Can not map drive" when nothing was started. After the confirmation has been closed,
  // ProgramFolder becomes the drive's root if the drive then exists.
  void MapDrive(std::string_view letter);
  // lblCreateShortCut: the desktop shortcut ShortcutName that starts WS\Vfp7.exe of the
  // program folder (or C:\ws\vfp7.exe, extracted from ws.rar beside the assistant).
  void CreateShortcut();
  // lblInstallFont: the five installation commands on the program folder.
  void InstallFont();
  // LblInstallCom: starts the command of the component at `list_index` of the version list;
  // nothing when the index names no entry (an empty list).
  void InstallComponent(int list_index);
  // lblShutdownyes and lblShutdownNo: after a Yes to the question, sets SHUTDOWN in SysVar
  // to '1' (stop) or '0' (allow).
  void StopWorkstations() { AskAndSetShutdown(true); }
  void AllowWorkstations() { AskAndSetShutdown(false); }

 private:
  void LoadComponents();
  void LoadDrives();
  void AskAndSetShutdown(bool stop);

  std::string assistant_folder_;
  std::string program_folder_;
  std::vector<std::string> component_texts_;
  std::array<std::string, kComponentSlots> component_files_;
  int selected_component_ = -1;
  std::vector<std::string> free_drives_;
  int selected_drive_ = -1;
};

}  // namespace vexa::assistant
