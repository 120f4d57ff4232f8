// Runs the built launcher in folders that hold a small Vfp7.exe recording what it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "launch.h"
#include "platform/testing/temp_folder.h"

namespace vexa::launcher {
namespace {

using testing::ReadFile;

// Beyond the drive-root doubling, this pins the leading blank before "-t" and shows that neither
// path is given quotes of its own.
TEST(LaunchCommand, IsBuiltFromTheCurrentDirectory) {
  LaunchCommand command = MakeLaunchCommand("D:\\Acc\\WS");
  EXPECT_EQ(command.program, "D:\\Acc\\WS\\Vfp7.exe");
  EXPECT_EQ(command.parameters, " -t D:\\Acc\\WS\\k.fxp");
  command = MakeLaunchCommand("D:\\");
  EXPECT_EQ(command.program, "D:\\\\Vfp7.exe");
  EXPECT_EQ(command.parameters, " -t D:\\\\k.fxp");
}

class LauncherTest : public ::testing::Test {
 protected:
  // Drive D: is the temporary folder; the runtime stand-in writes its working folder and
  // its arguments to record.txt once `delay` seconds have passed.
  void SetUp() override {
    // Drive D: is mapped to the temporary folder, so the launcher running in folder_/Acc/WS sees
    // the current directory as D:\Acc\WS, which is the form the expectations below use.
    home_.WriteSettings("[drive D]\npath = " + folder_.path() + "\n");
    record_ = folder_.path() + "/record.txt";
  }

  // The shell script named Vfp7.exe prints its working folder, then each argument in brackets on
  // its own line, so a split argument shows as two lines; it writes to record.txt.tmp and renames,
  // so WaitForRecord never reads a half-written record.
  std::string MakeRuntime(const std::string& ws, int delay = 0) {
    folder_.MakeFolder(ws);
    return folder_.WriteFile(ws + "/Vfp7.exe",
                             "#!/bin/sh\nsleep " + std::to_string(delay) +
                                 "\n{ pwd; printf '[%s]\\n' \"$@\"; } > '" + record_ +
                                 ".tmp'\nmv '" + record_ + ".tmp' '" + record_ + "'\n",
                             true);
  }

  // Runs the built launcher binary with folder_/ws as its working directory, which is the
  // directory it turns into the runtime's paths.
  testing::ProgramRun RunLauncher(const std::string& ws) {
    return testing::RunProgram({testing::BinDir() + "/launcher"}, folder_.path() + "/" + ws);
  }

  // Polls every 50 ms, seconds * 20 times (200 tries, about ten seconds, by default), and returns
  // "" on timeout so the comparison that follows fails instead of hanging.
  std::string WaitForRecord(int seconds = 10) {
    for (int i = 0; i < seconds * 20; ++i) {
      std::string text = ReadFile(record_);
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder folder_;
  std::string record_;
};

// The leading blank of " -t" makes no argument of its own: the runtime sees exactly two, "-t" and
// the start program.
TEST_F(LauncherTest, StartsTheRuntimeWithTheStartProgramOfTheCurrentDirectory) {
  MakeRuntime("Acc/WS");
  testing::ProgramRun run = RunLauncher("Acc/WS");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(WaitForRecord(), folder_.path() + "/Acc/WS\n[-t]\n[D:\\Acc\\WS\\k.fxp]\n");
}

// With no Vfp7.exe in the folder, the exit code is still 1 and nothing is printed.
TEST_F(LauncherTest, ExitsWithOneWhenThereIsNoRuntime) {
  folder_.MakeFolder("Empty");
  testing::ProgramRun run = RunLauncher("Empty");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out + run.err, "");
}

// "D:\My Acc\WS\k.fxp" reaches the runtime unquoted and so as the two arguments "D:\My" and
// "Acc\WS\k.fxp".
TEST_F(LauncherTest, ABlankInTheFolderSplitsTheParameter) {
  MakeRuntime("My Acc/WS");
  EXPECT_EQ(RunLauncher("My Acc/WS").exit_code, 1);
  EXPECT_EQ(WaitForRecord(), folder_.path() + "/My Acc/WS\n[-t]\n[D:\\My]\n[Acc\\WS\\k.fxp]\n");
}

// "." runs the launcher in the temporary folder itself, the root of D:, so the directory is "D:\"
// and the start program becomes "D:\\k.fxp".
TEST_F(LauncherTest, AtADriveRootThePathsHoldTwoBackslashes) {
  MakeRuntime(".");
  EXPECT_EQ(RunLauncher(".").exit_code, 1);
  EXPECT_EQ(WaitForRecord(), folder_.path() + "\n[-t]\n[D:\\\\k.fxp]\n");
}

// The Windows directory is 3 + 150 + 1 + 100 = 254 characters, so the start program's path is 260
// and the runtime's 263; each must arrive whole.
TEST_F(LauncherTest, ALongCurrentDirectoryIsNeitherCutNorOverrun) {
  std::string ws = std::string(150, 'x') + "/" + std::string(100, 'y');
  MakeRuntime(ws);
  EXPECT_EQ(RunLauncher(ws).exit_code, 1);
  std::string windows = "D:\\" + std::string(150, 'x') + "\\" + std::string(100, 'y');
  EXPECT_EQ(WaitForRecord(), folder_.path() + "/" + ws + "\n[-t]\n[" + windows + "\\k.fxp]\n");
}

// The runtime sleeps 3 seconds before recording; the launcher must return within 2, the record
// must still be empty then, and it must appear later.
TEST_F(LauncherTest, DoesNotWaitForTheRuntime) {
  MakeRuntime("WS", 3);
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(RunLauncher("WS").exit_code, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_EQ(ReadFile(record_), "");  // the runtime is still on its way
  EXPECT_NE(WaitForRecord(), "");
}

}  // namespace
}  // namespace vexa::launcher
