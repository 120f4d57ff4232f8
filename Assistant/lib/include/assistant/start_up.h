// startUp: the program-wide values that every action reads.
#pragma once

#include <string>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::assistant {

// Caption of the title label and title of every message box.
inline constexpr char kAppTitle[] = "Vexa Accounting Assistant";

// The Windows form of the folder that holds the program file `host_program`, the way the
// program sees its own folder: inside a share of the share table it is the network path
// ("\\server\share\Assistant"), otherwise the drive path ("D:\Assistant"); no trailing
// backslash except at a drive root.
std::string AssistantFolderOf(const std::string& host_program, const platform::Settings& settings);

// ProgramFolder at start: the assistant folder up to and including its last backslash, that
// is the parent folder with a trailing backslash ("\\server\share\" for an assistant kept
// directly under a share's root). "" when the folder holds no backslash.
std::string ProgramFolderOf(std::string_view assistant_folder);

}  // namespace vexa::assistant
