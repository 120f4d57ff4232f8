/*
 * Tests starting programs through WinExec and ShellExecute. SetUp writes a shell script under
 * Tools that records its working folder and its bracketed arguments to record.txt; each test
 * starts it or a host program and reads that file back. Other tests check the start codes for
 * missing files, missing folders and non-programs, lookup in PATH, and that a started program runs
 * detached from the caller.
 */
#include "platform/process/start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/fs/windows_path.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

using testing::ReadFile;

// Waits up to ten seconds for a file that a started program writes.
std::string WaitForFile(const std::string& path) {
  // Polls every 50 ms, 200 times, so about ten seconds. A text counts as complete only when it
  // ends in a newline.
  for (int i = 0; i < 200; ++i) {
    std::string text = ReadFile(path);
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A program that writes its working folder and its arguments, one per line.
    record_ = folder_.path() + "/record.txt";
    // The script writes to a .tmp file and renames it, so WaitForFile never sees a half-written
    // record.
    folder_.WriteFile("Tools/Record.exe",
                      "#!/bin/sh\n{ pwd; printf '[%s]\\n' \"$@\"; } > '" + record_ + ".tmp'\nmv '" +
                          record_ + ".tmp' '" + record_ + "'\n",
                      true);
    folder_.WriteFile("Tools/notes.txt", "not a program\n", true);
    folder_.WriteFile("Tools/locked.exe", "#!/bin/sh\n", false);
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder folder_;
  std::string record_;
};

TEST_F(StartTest, StartsAProgramByCommandLineWithWindowsArguments) {
  // The upper-case folder and the missing .exe check that names match without case and that the
  // extension is optional. The quoted blank, the backslash and the empty "" must arrive as the
  // arguments a b, c\d and an empty one.
  std::string program = ToWindowsPath(folder_.path() + "/TOOLS/record", *LoadSettings());
  StartResult result = WinExec(program + " -t \"a b\" c\\d \"\"", 1);
  EXPECT_EQ(result.code, kStartedByCommandLine);
  EXPECT_GT(result.pid, 0);
  std::string text = WaitForFile(record_);
  EXPECT_NE(text.find("\n[-t]\n[a b]\n[c\\d]\n[]\n"), std::string::npos) << text;
}

TEST_F(StartTest, ShellOpenStartsInTheGivenFolder) {
  StartResult result =
      ShellExecute("open", folder_.path() + "/tools/RECORD.EXE", "x  y", folder_.path(), 1);
  EXPECT_EQ(result.code, kStartedByShell);
  // The first line comes from pwd, so it proves the working folder. The two blanks between x and y
  // still give just two arguments.
  EXPECT_EQ(WaitForFile(record_), folder_.path() + "\n[x]\n[y]\n");
  EXPECT_EQ(ShellExecute("print", folder_.path() + "/tools/record.exe", "", "", 1).code,
            kStartNoAssociation);
}

TEST_F(StartTest, FailuresGiveThePlatformCodes) {
  struct Case {
    std::string command;
    unsigned code;
  };
  const Case cases[] = {
      {folder_.path() + "/Tools/missing.exe", kStartFileNotFound},
      {folder_.path() + "/NoFolder/x.exe", kStartPathNotFound},
      {"Q:\\x.exe", kStartPathNotFound},
      {"no-such-program-anywhere", kStartFileNotFound},
      {folder_.path() + "/Tools/notes.txt", kStartBadFormat},
      {folder_.path() + "/Tools/locked.exe", kStartAccessDenied},
      {"", kStartFileNotFound},
  };
  for (const Case& c : cases) {
    StartResult result = WinExec(c.command, 1);
    EXPECT_EQ(result.code, c.code) << c.command;
    EXPECT_FALSE(result.started());
  }
}

TEST_F(StartTest, BareNamesAreFoundInPathWithExeOptional) {
  EXPECT_TRUE(FindProgram("SH.EXE").host_path.has_value());
  EXPECT_TRUE(FindProgram("true").host_path.has_value());
  StartResult result = WinExec("sh.exe -c \"echo started > '" + record_ + "'\"", 0);
  EXPECT_TRUE(result.started());
  EXPECT_EQ(WaitForFile(record_), "started\n");
}

TEST_F(StartTest, NothingIsWaitedForAndNoChildIsLeft) {
  auto before = std::chrono::steady_clock::now();
  // The program sleeps three seconds, so returning within two shows that WinExec does not wait for
  // it.
  StartResult result = WinExec("sh -c \"sleep 3\"", 0);
  EXPECT_TRUE(result.started());
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  // The program is not the caller's child: there is nothing to wait for.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(kill(result.pid, 0), 0);  // still running on its own
  kill(result.pid, SIGKILL);
}

}  // namespace
}  // namespace vexa::platform
