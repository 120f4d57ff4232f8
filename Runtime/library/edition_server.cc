// One edition of the runtime library as an in-process automation server. The build compiles
// this file once per edition, defining VEXA_EDITION as the edition's constant (edition.h)
// and VEXA_EDITION_NAME and VEXA_EDITION_FILE as its internal and file names, which the
// version record needs as literals.
#include <string_view>

#include "runtime/library/runtime_library.h"
#include "automation/server.h"
#include "platform/version/version_record.h"

static_assert(std::string_view(vexa::runtime::VEXA_EDITION.name) == VEXA_EDITION_NAME);
static_assert(std::string_view(vexa::runtime::VEXA_EDITION.file_name) == VEXA_EDITION_FILE);

VEXA_VERSION_RECORD("Runtime", VEXA_EDITION_NAME, VEXA_EDITION_FILE, "1.0.0.0", "");

namespace {

const vexa::automation::TypeLibrary& Library() {
  static const vexa::runtime::RuntimeLibrary library(vexa::runtime::VEXA_EDITION);
  return library;
}

}  // namespace

VEXA_AUTOMATION_SERVER(Library)
