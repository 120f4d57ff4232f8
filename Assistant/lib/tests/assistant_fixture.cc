/*
 * Builds the scene each assistant test runs in and lets tests read back what happened in it. The
 * constructor points VEXA_BIN_DIR and PATH at a temporary folder of recording programs and HOME at
 * a temporary home, and unsets XDG_CONFIG_HOME. It then makes the share's folders, writes the home
 * settings and installs a message box presenter that records every box; the destructor puts the
 * previous presenter back. The recording programs append to commands.log in that folder, which
 * Commands and WaitForCommands read back one line per started command.
 */
#include "assistant_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace vexa::assistant {

// The old value is saved before the change so that the destructor can restore it, or unset the
// variable if it had none. Only the name pointer is kept, so the name must outlive the object; the
// string literals passed here do.
ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) previous_ = old;
  value ? ::setenv(name, value, 1) : ::unsetenv(name);
}

ScopedVariable::~ScopedVariable() {
  previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_);
}

// Members are built in declaration order, so programs_ and user_home_ exist before the
// ScopedVariables read their paths. built_programs_ reads the bin folder before VEXA_BIN_DIR is
// redirected.
AssistantTest::AssistantTest()
    : built_programs_(testing::BinDir()),
      bin_dir_("VEXA_BIN_DIR", programs_.path().c_str()),
      path_("PATH", programs_.path().c_str()),
      home_variable_("HOME", user_home_.path().c_str()),
      config_variable_("XDG_CONFIG_HOME", nullptr) {
  server_.MakeFolder("vexa/Assistant");
  server_.MakeFolder("vexa/WS");
  WriteHomeSettings();
  // Each of these command names now resolves to a recording program, since PATH holds only the
  // programs folder.
  for (const char* name : {"net", "rundll32", "rundll", "regsvr32", "regedit"}) {
    AddRecordingProgram(programs_.path(), name);
  }
  previous_presenter_ =
      platform::SetMessageBoxPresenter([this](const platform::MessageBoxRequest& request) {
        boxes_.push_back(request);
        if (on_box_) on_box_(request);
        // The low four bits hold the button set. A box of type kMbYesNo | kMbIconQuestion |
        // kMbDefButton2 still counts as Yes/No and gets yes_no_answer_; every other box gets OK.
        return (request.type & 0x0F) == platform::kMbYesNo ? yes_no_answer_ : platform::kIdOk;
      });
}

AssistantTest::~AssistantTest() {
  platform::SetMessageBoxPresenter(std::move(previous_presenter_));
}

void AssistantTest::WriteHomeSettings(const std::string& extra) const {
  home_.WriteSettings("[share \\\\acctsrv\\vexa]\npath = " + ProgramHost() +
                      "\n[drive C]\npath = " + local_c_.path() +
                      "\ntype = fixed\n[drive D]\npath = " + local_c_.path() + "\ntype = cdrom\n" +
                      extra);
}

void AssistantTest::WriteSettingIni(const std::string& text) const {
  server_.WriteFile("vexa/Assistant/Setting.ini", text);
}

void AssistantTest::AddRecordingProgram(const std::string& folder, const std::string& name) const {
  // One write per line, so that programs started together do not mix their lines. The
  // script needs no other program, as PATH holds only the recording programs.
  std::string script =
      "#!/bin/sh\nline=\"${0##*/}\"\nfor a in \"$@\"; do line=\"$line [$a]\"; done\n"
      "printf '%s\\n' \"$line\" >> '" +
      programs_.path() + "/commands.log'\n";
  std::string path = folder + "/" + name;
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr) << path;
  std::fputs(script.c_str(), file);
  std::fclose(file);
  ::chmod(path.c_str(), 0755);
}

std::vector<std::string> AssistantTest::Commands() const {
  std::vector<std::string> lines;
  std::istringstream log(testing::ReadFile(programs_.path() + "/commands.log"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// Polls every 20 ms. After ten seconds it returns whatever lines exist, possibly fewer than count,
// so callers must check the size.
std::vector<std::string> AssistantTest::WaitForCommands(size_t count) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::string> lines = Commands();
  while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lines = Commands();
  }
  return lines;
}

}  // namespace vexa::assistant
