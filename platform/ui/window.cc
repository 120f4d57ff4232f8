/*
 * Answers false for every handle without looking at it.
 */
#include "platform/ui/window.h"

namespace vexa::platform {

bool DestroyWindow(int32_t) {
  return false;
}

}  // namespace vexa::platform
