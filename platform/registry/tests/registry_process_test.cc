// The registry shared between processes: concurrent writers and writers that die mid-write.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

// The child runs `body` and leaves with _exit. It never returns into the test runner, and it skips
// the static destructors and stdio flushing copied from the parent.
pid_t Spawn(const std::function<void()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  return pid;
}

// A failure ends the calling process: exit code 1 means the create failed and 2 means the set
// failed, so a parent can tell them apart through waitpid.
void SetDword(const char* path, const std::string& name, uint32_t number) {
  HKEY key = 0;
  if (RegCreateKeyA(kHkeyCurrentUser, path, &key) != kErrorSuccess) ::_exit(1);
  if (RegSetValueExA(key, name.c_str(), 0, kRegDword, reinterpret_cast<uint8_t*>(&number), 4) !=
      kErrorSuccess) {
    ::_exit(2);
  }
  RegCloseKey(key);
}

// The buffer holds 4 bytes, so any larger value gives kErrorMoreData.
LONG GetDword(const char* path, const std::string& name, uint32_t* number) {
  HKEY key = 0;
  LONG status = RegOpenKeyA(kHkeyCurrentUser, path, &key);
  if (status != kErrorSuccess) return status;
  DWORD size = 4;
  status = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<uint8_t*>(number),
                            &size);
  RegCloseKey(key);
  return status;
}

TEST(RegistryProcessTest, ConcurrentWritersLoseNothing) {
  testing::ScopedPlatformHome home;
  // Each writer stores 40 values whose names are unique to it, 160 in all, all in one shared key.
  constexpr int kWriters = 4, kValues = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    children.push_back(Spawn([w] {
      for (int n = 0; n < kValues; ++n)
        SetDword("Shared", std::to_string(w) + "_" + std::to_string(n), n);
    }));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status of 0 means every SetDword in that child succeeded.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Each of the 160 values must read back. A write lost to a concurrent read-modify-write between
  // processes would show up here.
  for (int w = 0; w < kWriters; ++w) {
    for (int n = 0; n < kValues; ++n) {
      uint32_t number = 999;
      std::string name = std::to_string(w) + "_" + std::to_string(n);
      ASSERT_EQ(GetDword("Shared", name, &number), kErrorSuccess) << name;
      EXPECT_EQ(number, static_cast<uint32_t>(n));
    }
  }
}

TEST(RegistryProcessTest, WriterKilledMidWriteLeavesAReadableHive) {
  testing::ScopedPlatformHome home;
  // A large hive, so that a write takes long enough to be interrupted.
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "Big", &key), kErrorSuccess);
  // 30 blocks of 40960 bytes give about 1.2 MB of value data.
  std::string block(40960, 'x');
  for (int n = 0; n < 30; ++n) {
    std::string name = "block" + std::to_string(n);
    ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, kRegBinary,
                             reinterpret_cast<const uint8_t*>(block.data()), 40960),
              kErrorSuccess);
  }
  RegCloseKey(key);
  SetDword("Big", "counter", 0);

  // Each round kills a writer as soon as its new hive file appears, that is while it writes
  // the new file and before it renames it over the old one.
  std::string folder = home.path() + "/registry/";
  int killed_mid_write = 0;
  for (int round = 0; round < 8; ++round) {
    pid_t child = Spawn([] {
      for (uint32_t n = 1;; ++n) SetDword("Big", "counter", n);
    });
    // The writer's temporary hive file is named after its pid, so the parent can watch for that
    // exact file.
    std::string temp = folder + "HKEY_CURRENT_USER.hive.new." + std::to_string(child);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This polls every 50 microseconds for up to 10 seconds. The child is killed whether or not
    // the file appeared.
    while (!std::filesystem::exists(temp) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Only the rounds where the temporary file was still present at the kill count as interrupted
    // writes.
    if (std::filesystem::exists(temp)) ++killed_mid_write;
    uint32_t number = 0;
    ASSERT_EQ(GetDword("Big", "counter", &number), kErrorSuccess) << "round " << round;
    // kErrorMoreData against the 4-byte buffer shows that block29 survived at its full size.
    ASSERT_EQ(GetDword("Big", "block29", &number), kErrorMoreData);
    SetDword("Big", "after", round);              // the lock died with the writer
    EXPECT_FALSE(std::filesystem::exists(temp));  // its abandoned file is cleared away
  }
  // At least one of the 8 rounds must have hit a write in progress, or the test proved nothing.
  EXPECT_GT(killed_mid_write, 0);
}

}  // namespace
}  // namespace vexa::platform
