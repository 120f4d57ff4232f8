// Window handles of the calling thread.
//
// Message boxes and forms are shown by presenters (message_box.h, form.h), which hand out
// no handles, so no handle a program holds names a window of the calling thread here.
#pragma once

#include <cstdint>

namespace vexa::platform {

// Destroys the calling thread's window `window`. False, as the platform answers for a handle
// that is not a window of the calling thread: here that is every handle.
bool DestroyWindow(int32_t window);

}  // namespace vexa::platform
