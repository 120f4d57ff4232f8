// ReadSetting: one value of the assistant's settings file Setting.ini.
#pragma once

#include <string>
#include <string_view>

#include "platform/home/settings.h"

namespace vexa::assistant {

// The value of `key` in `section` of assistant_folder + "\Setting.ini", read through the
// platform's profile-string call into a buffer of 255 characters (a longer value is cut to
// 254), with NULs removed and blanks trimmed at both ends; decoded from the ANSI code page
// to UTF-8. A missing file, section or key gives "".
std::string ReadSetting(std::string_view assistant_folder, std::string_view section,
                        std::string_view key, const platform::Settings& settings);

}  // namespace vexa::assistant
