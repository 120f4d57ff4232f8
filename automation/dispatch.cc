/*
 * Gives Dispatch a default event connection: Advise and Unadvise both raise kFailNoConnection, so
 * only an override accepts event sinks.
 */
#include "automation/dispatch.h"

#include "automation/error.h"
#include "automation/variant.h"

namespace vexa::automation {

Dispatch::~Dispatch() = default;

uint32_t Dispatch::Advise(Ref<Dispatch>) {
  RaiseFailure(kFailNoConnection, u"", u"The object raises no events");
}

void Dispatch::Unadvise(uint32_t) {
  RaiseFailure(kFailNoConnection, u"", u"The object raises no events");
}

}  // namespace vexa::automation
