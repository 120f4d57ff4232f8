// Finding a file name in a folder without regard to case, as the application names its
// files in any case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::platform {

// The name of the entry of the host folder `folder` that is `name` as spelled or, failing
// that, in another ASCII case (the first in byte order when several match). nullopt when
// there is none.
std::optional<std::string> FindNameInFolder(const std::string& folder, std::string_view name);

}  // namespace vexa::platform
