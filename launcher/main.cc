// launcher: starts the FoxPro runtime with the application's start program from the
// current directory, and ends without waiting for it. It opens no window and writes nothing.
#include "launch.h"

int main() {
  return vexa::launcher::LaunchRuntime();
}
