// VexaAssistant: the administrator's window program. Without options it shows the window
// frmMain until the user closes it; --stop-all and --allow-all run the stop and allow actions
// without the window (see assistant/admin_options.h).
#include <QApplication>
#include <exception>
#include <iostream>

#include "assistant/admin_options.h"
#include "assistant/start_up.h"
#include "frm_main.h"
#include "platform/home/settings.h"
#include "platform/process/current_process.h"
#include "qt_message_box.h"

int main(int argc, char** argv) {
  using namespace vexa::assistant;
  std::string assistant_folder;
  try {
    assistant_folder =
        AssistantFolderOf(vexa::platform::RunningProgramPath(), *vexa::platform::LoadSettings());
  } catch (const std::exception& error) {
    std::cerr << "VexaAssistant: " << error.what() << "\n";
    return 1;
  }
  if (argc > 1) {
    return RunAdministratorOptions({argv + 1, argv + argc}, ProgramFolderOf(assistant_folder),
                                   std::cout, std::cerr);
  }
  QApplication application(argc, argv);
  vexa::platform::SetMessageBoxPresenter(PresentWithQt);
  FrmMain window(assistant_folder);
  window.show();
  return application.exec();
}
