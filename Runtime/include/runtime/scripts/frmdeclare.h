// frmdeclare: the script store of the runtime library, titled "Form for declare string".
//
// It holds the four FoxPro command texts that the application's start program runs:
// txtEnv (environment settings, returned by initEnv), txtSysPath (folder variables,
// initSysPath), TxtInitInfor (the application's information, initInfor) and txtChkReturn
// (main window and login, returned at the end of SmChkVar). The texts are returned whole and
// unchanged, character for character. One store per process, loaded on first use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::runtime {

class ScriptStore {
 public:
  static constexpr std::string_view kTitle = "Form for declare string";

  static const ScriptStore& Instance();

  // The text of the entry (names match in any case); nullopt for an unknown entry.
  std::optional<std::string_view> Entry(std::string_view name) const;

  // The entries' names in the store's order.
  std::vector<std::string_view> EntryNames() const;

  // The text of a known entry as an automation string (the texts are ASCII).
  // REQUIRES: `name` is one of the four entries.
  std::u16string Text(std::string_view name) const;

 private:
  ScriptStore() = default;
};

}  // namespace vexa::runtime
