// vexa_ado.so: the server library of the data-access objects (ado_library.h).
#include "platform/automation/server.h"
#include "platform/data/ado_library.h"

VEXA_AUTOMATION_SERVER(vexa::data::AdoLibrary)
