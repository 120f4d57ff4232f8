// vexa_ado.so: the server library of the data-access objects (ado_library.h).
#include "ado/ado_library.h"
#include "automation/server.h"

VEXA_AUTOMATION_SERVER(vexa::ado::AdoLibrary)
