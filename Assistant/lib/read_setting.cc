/*
 * Reads one Setting.ini value. The Windows path is mapped to a host path and the profile call
 * fills a fixed 255-character buffer. NULs and surrounding blanks are then stripped, and the
 * result is decoded from ANSI.
 */
#include "assistant/read_setting.h"

#include <algorithm>

#include "platform/codepage/code_page.h"
#include "platform/codepage/utf.h"
#include "platform/fs/windows_path.h"
#include "platform/home/profile_string.h"

namespace vexa::assistant {

std::string ReadSetting(std::string_view assistant_folder, std::string_view section,
                        std::string_view key, const platform::Settings& settings) {
  constexpr uint32_t kBufferSize = 255;
  std::optional<std::string> file =
      platform::ToHostPath(std::string(assistant_folder) + "\\Setting.ini", settings);
  // A path that cannot be mapped to the host counts as a missing file.
  if (!file) return "";
  // The buffer is pre-filled with blanks, so whatever follows the value is either a NUL or a
  // blank, and both are removed below.
  std::string buffer(kBufferSize, ' ');
  platform::GetPrivateProfileString(section, key, "", buffer.data(), kBufferSize, *file);
  buffer.erase(std::remove(buffer.begin(), buffer.end(), '\0'), buffer.end());
  size_t first = buffer.find_first_not_of(' ');
  // A value that is only blanks, or empty, gives "".
  if (first == std::string::npos) return "";
  buffer = buffer.substr(first, buffer.find_last_not_of(' ') - first + 1);
  return platform::Utf16ToUtf8(platform::AnsiToUtf16(buffer, settings.ansi_code_page));
}

}  // namespace vexa::assistant
