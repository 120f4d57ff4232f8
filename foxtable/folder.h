// Finding files in a data folder by name without regard to case, as the application names
// its tables in any case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexa::foxtable {

// The path of the entry of `folder` whose name is `name`, or failing that equals it ignoring
// ASCII case (as platform::FindNameInFolder finds it); nullopt when there is none.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

// True for a name usable as a table name: letters, digits and '_' only, starting with a
// letter or '_'. Names with path separators or dots are refused.
bool IsPlainTableName(std::string_view name);

}  // namespace vexa::foxtable
