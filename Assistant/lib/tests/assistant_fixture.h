// The scene of the assistant's tests: a file server's share \\acctsrv\vexa holding the program
// folder with the assistant in its folder Assistant, a local drive C: and a CD drive D:,
// recording programs that stand in for the commands the assistant starts, a private home
// folder with its desktop, and a recorder for message boxes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"
#include "platform/ui/message_box.h"

namespace vexa::assistant {

// Sets (or, for nullptr, unsets) an environment variable for the object's life.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

class AssistantTest : public ::testing::Test {
 protected:
  static constexpr char kAssistantFolder[] = "\\\\acctsrv\\vexa\\Assistant";
  static constexpr char kProgramFolder[] = "\\\\acctsrv\\vexa\\";

  AssistantTest();
  ~AssistantTest() override;

  // Writes the settings file with the share and drives above and `extra` lines after them.
  void WriteHomeSettings(const std::string& extra = "") const;
  // Writes Setting.ini beside the assistant.
  void WriteSettingIni(const std::string& text) const;
  // A program `name` in the host folder `folder` that appends "name [arg] [arg]..." to the
  // command log when started.
  void AddRecordingProgram(const std::string& folder, const std::string& name) const;
  // The command log's lines, once it has `count` of them (after at most ten seconds).
  std::vector<std::string> WaitForCommands(size_t count) const;
  // The command log's lines now.
  std::vector<std::string> Commands() const;
  // The file server's share, the program folder on the host and the assistant's folder.
  std::string ProgramHost() const { return server_.path() + "/vexa"; }
  std::string AssistantHost() const { return ProgramHost() + "/Assistant"; }
  std::string DesktopHost() const { return user_home_.path() + "/Desktop"; }
  // The built programs (before the test pointed VEXA_BIN_DIR at the recording programs).
  const std::string& built_programs() const { return built_programs_; }

  // Message boxes shown, and what the recorder answers to a Yes/No box. on_box_ runs before
  // a box is answered.
  std::vector<platform::MessageBoxRequest> boxes_;
  int yes_no_answer_ = platform::kIdYes;
  std::function<void(const platform::MessageBoxRequest&)> on_box_;

  std::string built_programs_;
  testing::ScopedPlatformHome home_;
  testing::TempFolder server_;
  testing::TempFolder local_c_;
  testing::TempFolder programs_;
  testing::TempFolder user_home_;
  ScopedVariable bin_dir_;
  ScopedVariable path_;
  ScopedVariable home_variable_;
  ScopedVariable config_variable_;
  platform::MessageBoxPresenter previous_presenter_;
};

}  // namespace vexa::assistant
