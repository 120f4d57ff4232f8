/*
 * Implements the window's load step and its label actions on top of the support procedures, the
 * settings reader and the SHUTDOWN statement. Each action wraps its work in RunAction, so an
 * exception shows an error box and ends only that action. program_folder_ starts as the parent of
 * the assistant folder. Only a MapDrive whose drive exists afterwards replaces it, and the later
 * font, shortcut, component and shutdown actions then use the mapped drive root. Settings are
 * fetched with LoadSettings where a step needs them rather than kept in the form.
 */
#include "assistant/main_form.h"

#include <exception>
#include <functional>

#include "assistant/lib.h"
#include "assistant/read_setting.h"
#include "assistant/shutdown_flag.h"
#include "assistant/start_up.h"
#include "platform/fs/drives.h"
#include "platform/home/settings.h"
#include "platform/text/ascii.h"
#include "platform/ui/message_box.h"

namespace vexa::assistant {
namespace {

using platform::LoadSettings;

// WinExec reports a failed start with a value from 0 to 31. Anything above 31 means the program
// started.
constexpr int32_t kLastFailure = 31;  // start results up to 31 mean "not started"

int Message(const std::string& text, unsigned type) {
  return platform::MessageBox(text, kAppTitle, type);
}

// Runs an action; an error it raises is shown and ends only the action.
void RunAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    Message(error.what(), platform::kMbOk | platform::kMbIconError);
  }
}

}  // namespace

MainForm::MainForm(std::string assistant_folder)
    : assistant_folder_(std::move(assistant_folder)),
      program_folder_(ProgramFolderOf(assistant_folder_)) {}

void MainForm::Load() {
  RunAction([this] {
    LoadComponents();
    LoadDrives();
  });
}

void MainForm::LoadComponents() {
  std::shared_ptr<const platform::Settings> settings = LoadSettings();
  // n runs from 1 to 100 so that slot n of component_files_ belongs to list entry n-1. Slot 0 is
  // never written.
  for (int n = 1; n < kComponentSlots; ++n) {
    std::string key = "Com" + std::to_string(n);
    std::string text = ReadSetting(assistant_folder_, "Install component Text", key, *settings);
    // The first missing or blank text ends the list, so a gap at Com3 hides Com4 and the entries
    // after it.
    if (text.empty()) break;
    component_texts_.push_back(text);
    component_files_[n] = ReadSetting(assistant_folder_, "Install component File", key, *settings);
  }
  selected_component_ = component_texts_.empty() ? -1 : 0;
}

void MainForm::LoadDrives() {
  std::shared_ptr<const platform::Settings> settings = LoadSettings();
  // The value is upper-cased so that "m" matches "M". A value such as "M:" never matches, because
  // the listed names are single letters.
  std::string wanted =
      platform::AsciiUpper(ReadSetting(assistant_folder_, "Common", "DefaultDriveMap", *settings));
  free_drives_.clear();
  // match holds the 1-based position of the wanted letter, so 0 means not found.
  int match = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name(1, letter);
    if (platform::DriveExists(name + ":", *settings)) continue;
    free_drives_.push_back(name);
    if (wanted == name) match = static_cast<int>(free_drives_.size());
  }
  // Suppose the free letters are A, B, M and Z. DefaultDriveMap "m" gives match 3 and selects
  // index 2. Without a match, index 3 (Z, the highest free letter) is selected. With no free
  // letters the selection is -1.
  selected_drive_ = match != 0 ? match - 1 : static_cast<int>(free_drives_.size()) - 1;
}

void MainForm::MapDrive(std::string_view letter) {
  // RunAction calls the lambda before returning, so the by-reference captures are used only during
  // this call.
  RunAction([&] {
    // This covers both a local assistant folder (result 0) and a NET USE that could not be
    // started.
    if (MapProgramDrive(letter, assistant_folder_) <= kLastFailure) {
      Message("Can not map drive", platform::kMbOk);
      return;
    }
    std::string drive = std::string(letter) + ":";
    Message("Program directory map to " + drive, platform::kMbOk);
    // NET USE runs hidden and nobody waits for it. The check comes only after the user closes the
    // box, so a mapping still in progress leaves program_folder_ unchanged.
    if (platform::DriveExists(drive, *LoadSettings())) program_folder_ = drive + "\\";
  });
}

void MainForm::CreateShortcut() {
  RunAction([this] {
    std::shared_ptr<const platform::Settings> settings = LoadSettings();
    std::string name = ReadSetting(assistant_folder_, "Common", "ShortcutName", *settings);
    std::string target = program_folder_ + "WS\\Vfp7.exe";
    // When ws.rar sits beside the assistant, rar.exe from the same folder extracts it into C:\ws
    // and the shortcut points at the local copy. The extraction is not awaited and its result is
    // ignored.
    if (platform::FileExists(assistant_folder_ + "\\ws.rar", *settings)) {
      if (!platform::FolderExists("C:\\ws", *settings)) platform::CreateFolder("C:\\ws", *settings);
      ExecCommand(assistant_folder_ + "\\rar.exe e -o+ " + assistant_folder_ + "\\ws.rar c:\\ws",
                  kShowHidden);
      target = "C:\\ws\\vfp7.exe";
    }
    // The arguments, working folder and icon stay on the program folder even when the target is
    // the local copy. The window style 3 is passed on as is.
    MakeShortcut(target, "-t " + program_folder_ + "WS\\K.fxp", "Desktop", name,
                 program_folder_ + "WS\\", 3, program_folder_ + "BMP\\vexa.ico,0", *settings);
    // An empty ShortcutName still gives this box, with empty quotes.
    Message("Da tao shortcut '" + name + "'tren desktop",
            platform::kMbOk | platform::kMbIconInformation);
  });
}

void MainForm::InstallFont() {
  RunAction([this] { InstallFonts(program_folder_, *LoadSettings()); });
}

void MainForm::InstallComponent(int list_index) {
  // This rejects -1 (no selection) and any index past the list, so an empty list starts nothing.
  if (list_index < 0 || list_index >= static_cast<int>(component_texts_.size())) return;
  // List index i maps to slot i+1: index 1 runs program_folder_ plus the Com2 file. The file text
  // may carry arguments, because the whole line goes to WinExec.
  RunAction([&] { ExecCommand(program_folder_ + component_files_[list_index + 1], kShowNormal); });
}

void MainForm::AskAndSetShutdown(bool stop) {
  const char* question =
      stop ? "Tat chuong trinh tren tat ca may tram ?" : "Cho phep may tram chay chuong trinh ?";
  // Default button 2 makes No the preselected answer.
  unsigned type = platform::kMbYesNo | platform::kMbIconQuestion | platform::kMbDefButton2;
  // Any answer but Yes returns before a connection is opened.
  if (Message(question, type) != platform::kIdYes) return;
  // The changed-row count is dropped, so a table without a SHUTDOWN row shows no box here.
  RunAction([&] { SetShutdownFlag(program_folder_, stop); });
}

}  // namespace vexa::assistant
