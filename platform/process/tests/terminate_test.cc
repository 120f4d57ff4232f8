/*
 * Checks TerminateProcess on a forked child, on process numbers it must refuse, and on the calling
 * process, which must exit with the given code.
 */
#include "platform/process/terminate.h"

#include "platform/process/current_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexa::platform {
namespace {

TEST(Terminate, KillsAnotherProcess) {
  pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  EXPECT_TRUE(TerminateProcess(child, 0));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  // Once waitpid has reaped the child, the number names no process and kill fails.
  EXPECT_FALSE(TerminateProcess(child, 0));  // gone now
}

TEST(Terminate, NoProcessOrAGroupNumberIsFalse) {
  for (int32_t pid : {0, -1, -12345, 0x7FFFFFF0}) EXPECT_FALSE(TerminateProcess(pid, 0)) << pid;
}

TEST(Terminate, TheCallingProcessEndsWithTheExitCode) {
  pid_t child = fork();
  if (child == 0) {
    TerminateProcess(CurrentProcessId(), 3);
    // An exit status of 99 would show that TerminateProcess returned.
    _exit(99);  // never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
}  // namespace vexa::platform
