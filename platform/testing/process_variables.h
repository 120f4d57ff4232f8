// What the test helpers ask of the operating system besides RunProgram. Implemented in
// temp_folder_<os>.cc.
#pragma once

#include <optional>
#include <string>

namespace vexa::testing::internal {

// Sets the process's environment variable `name` to `value`, or removes it for nullopt.
void SetVariable(const std::string& name, const std::optional<std::string>& value);

}  // namespace vexa::testing::internal
