/*
 * Tests the atomic file helpers. A reader thread polls a file while it is replaced fifty times
 * between two sizes and must never see a partial or missing file, and no temporary file may remain
 * afterwards. A missing file must read as nullopt, and a failing read or replace must throw
 * std::system_error and leave the target as it was.
 */
#include "platform/home/atomic_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

TEST(AtomicFile, ReadersSeeTheOldOrTheNewFileNeverAMix) {
  testing::TempFolder folder;
  std::string path = folder.path() + "/hive";
  const std::string kOld(100000, 'o');
  const std::string kNew(50000, 'n');
  ReplaceFileAtomically(path, kOld);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      std::optional<std::string> text = ReadWholeFile(path);
      if (!text || (*text != kOld && *text != kNew)) ++torn;
    }
  });
  // Odd i writes kOld, so the last pass (i = 49) leaves kOld, which the check below expects.
  for (int i = 0; i < 50; ++i) ReplaceFileAtomically(path, i % 2 ? kOld : kNew);
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(ReadWholeFile(path) == kOld);
  // Nothing but the file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFile, AMissingFileReadsAsNothingAndAFailedReplaceKeepsTheOld) {
  testing::TempFolder folder;
  EXPECT_EQ(ReadWholeFile(folder.path() + "/none"), std::nullopt);
  // Reading a folder throws, unlike a missing path, which reads as nothing.
  EXPECT_THROW(ReadWholeFile(folder.path()), std::system_error);  // a folder
  EXPECT_THROW(ReplaceFileAtomically(folder.path() + "/none/file", "x"), std::system_error);
  std::string path = folder.WriteFile("kept", "old");
  folder.MakeFolder("kept.dir/inner");
  // Replacing a non-empty folder must fail without removing the folder or its content.
  EXPECT_THROW(ReplaceFileAtomically(folder.path() + "/kept.dir", "new"), std::system_error);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/kept.dir/inner"));
}

}  // namespace
}  // namespace vexa::platform
