// The code page of the settings. LoadSettings() reads the file again only when it changes,
// so the `A` functions of a long-running program follow an edited settings file without
// reading it on every call.
#include "platform/codepage/code_page.h"
#include "platform/home/settings.h"

namespace vexa::platform {

int ActiveAnsiCodePage() {
  return LoadSettings()->ansi_code_page;
}

}  // namespace vexa::platform
