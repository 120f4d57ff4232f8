// Message boxes shown as Qt dialogs: the presenter the window program installs for
// platform::MessageBox. Buttons, icon and default button follow the box's type; the answer
// is the platform's (kIdOk, kIdYes, ...). Closing a box without a button answers Cancel for
// OK/Cancel, No for Yes/No and OK for OK.
#pragma once

#include "platform/ui/message_box.h"

namespace vexa::assistant {

int PresentWithQt(const platform::MessageBoxRequest& request);

}  // namespace vexa::assistant
