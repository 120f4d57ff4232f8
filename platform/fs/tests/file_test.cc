/*
 * Tests File, a positional file wrapper, covering open modes, reads and writes at offsets,
 * truncation, error messages that name the action and path, byte-range locks, unique files,
 * RenameIfAbsent and file stamps. Each test works in its own TempFolder. Lock tests use several
 * opens of one path, a thread, or a forked child to show that a lock belongs to one open of the
 * file. InChild lets a lock probe run in a separate process.
 */
#include "platform/fs/file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/fs/file_stamp.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

class FileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }

  testing::TempFolder folder_;
};

// Runs `body` in a child process and gives its result.
bool InChild(const std::function<bool()>& body) {
  // The child reports body's result only through its exit status. _exit leaves out the atexit
  // handlers and stdio flushing the child inherited.
  pid_t pid = fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  // Only a normal exit with status zero counts as true, so a child ended by a signal gives false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileTest, ReadsAndWritesAtOffsetsTruncatesAndReportsItsSize) {
  File file = File::Open(Path("data"), FileMode::kCreateNew);
  file.WriteAt(0, "hello");
  file.WriteAt(8, "world");  // past the end: the gap reads as zeros
  EXPECT_EQ(file.Size(), 13u);
  // "hello" fills bytes 0 to 4, bytes 5 to 7 are zeros and "world" fills 8 to 12, so Size is 13.
  // Reading 7 bytes from 3 gives "lo", three zeros, then "wo".
  EXPECT_EQ(file.ReadAt(3, 7), std::string("lo\0\0\0wo", 7));
  EXPECT_EQ(file.ReadAt(10, 100), "rld");  // short only at the end
  EXPECT_EQ(file.ReadAt(50, 4), "");
  char buffer[4];
  // The buffer form returns the count read: only bytes 11 and 12 remain, so 2 of the 4 asked for.
  EXPECT_EQ(file.ReadAt(11, buffer, sizeof buffer), 2u);
  file.Truncate(5);
  file.Flush();
  EXPECT_EQ(file.ReadAll(), "hello");
  // The truncation is checked both through the open File and by reading the path separately.
  EXPECT_EQ(testing::ReadFile(Path("data")), "hello");
}

TEST_F(FileTest, EachModeOpensOrCreatesAsItSays) {
  std::error_code error;
  // The error_code overload reports failure without throwing and leaves a closed File.
  File missing = File::Open(Path("none"), FileMode::kRead, error);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(missing.is_open());
  File::Open(Path("none"), FileMode::kReadWrite, error);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);

  folder_.WriteFile("old", "old text");
  // kCreateNew refuses an existing file. kOpenAlways and kReadWrite keep the content,
  // kCreateAlways empties it, and kOpenAlways creates a missing file.
  File::Open(Path("old"), FileMode::kCreateNew, error);
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_EQ(File::Open(Path("old"), FileMode::kOpenAlways).ReadAll(), "old text");
  EXPECT_EQ(File::Open(Path("old"), FileMode::kReadWrite).ReadAll(), "old text");
  EXPECT_EQ(File::Open(Path("old"), FileMode::kCreateAlways).Size(), 0u);
  EXPECT_EQ(File::Open(Path("new"), FileMode::kOpenAlways).Size(), 0u);
  EXPECT_TRUE(std::filesystem::exists(Path("new")));
}

TEST_F(FileTest, FailuresNameTheActionAndTheFile) {
  try {
    File::Open(Path("none"), FileMode::kRead);
    FAIL() << "opened";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), Path("none"));
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    // rfind with position 0 checks that the message begins with the action and path, whatever
    // system text follows.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot open " + Path("none") + ": ", 0), 0u)
        << error.what();
  }
  folder_.WriteFile("read-only", "x");
  File file = File::Open(Path("read-only"), FileMode::kRead);
  try {
    // A file opened with kRead throws on write, and the message carries the "Cannot write" prefix.
    file.WriteAt(0, "y");
    FAIL() << "written";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Cannot write " + Path("read-only") + ": ", 0), 0u)
        << error.what();
  }
}

TEST_F(FileTest, AMovedFileKeepsItsOpenAndItsLocks) {
  File first = File::Open(Path("moved"), FileMode::kCreateNew);
  first.Lock(100, 1, LockMode::kExclusive);
  // The lock taken through first moves with the handle and lasts until second is closed by
  // assigning an empty File.
  File second = std::move(first);
  EXPECT_FALSE(first.is_open());
  EXPECT_TRUE(second.is_open());
  EXPECT_EQ(second.path(), Path("moved"));
  File other = File::Open(Path("moved"), FileMode::kReadWrite);
  // Another open in this same process is refused, so the lock separates opens and not only
  // processes.
  EXPECT_FALSE(other.TryLock(100, 1, LockMode::kShared));
  second = File();  // closing ends the lock
  EXPECT_TRUE(other.TryLock(100, 1, LockMode::kShared));
}

TEST_F(FileTest, LocksBelongToOneOpenOfTheFile) {
  const uint64_t kRecord = 0x7FFFFFFE - 3;  // past the end of the data, as FoxPro locks
  File a = File::Open(Path("table"), FileMode::kCreateNew);
  File b = File::Open(Path("table"), FileMode::kReadWrite);
  ASSERT_TRUE(a.TryLock(kRecord, 1, LockMode::kExclusive));
  EXPECT_FALSE(b.TryLock(kRecord, 1, LockMode::kShared));  // same process, another open
  EXPECT_TRUE(b.TryLock(kRecord + 1, 1, LockMode::kExclusive));
  {
    // Closing an unrelated open of the same file must leave a's lock in place.
    File c = File::Open(Path("table"), FileMode::kRead);  // opened and closed again
  }
  EXPECT_FALSE(b.TryLock(kRecord, 1, LockMode::kShared));  // a's lock is still there
  a.Unlock(kRecord, 1);
  EXPECT_TRUE(b.TryLock(kRecord, 1, LockMode::kShared));
  // b holds kRecord shared and kRecord+1 exclusive. The range from kRecord-5 of length 10 runs up
  // to kRecord+4, covers both, and fails.
  EXPECT_TRUE(a.TryLock(kRecord, 1, LockMode::kShared));           // shared locks go together
  EXPECT_FALSE(a.TryLock(kRecord - 5, 10, LockMode::kExclusive));  // overlaps b's
}

TEST_F(FileTest, LocksHoldAgainstOtherProcesses) {
  File file = File::Open(Path("shared"), FileMode::kCreateNew);
  file.Lock(10, 2, LockMode::kExclusive);
  file.Lock(20, 1, LockMode::kShared);
  std::string path = Path("shared");
  auto try_lock = [&](uint64_t start, LockMode mode) {
    // Each probe opens the path afresh in a child, so the result reflects only the parent's locks.
    // The path is captured by value before the fork.
    return InChild([=] { return File::Open(path, FileMode::kReadWrite).TryLock(start, 1, mode); });
  };
  // The exclusive lock covers bytes 10 and 11, so 11 fails and 12 is free. Byte 20 is shared, so a
  // second shared lock succeeds while an exclusive one fails.
  EXPECT_FALSE(try_lock(11, LockMode::kShared));
  EXPECT_TRUE(try_lock(12, LockMode::kExclusive));
  EXPECT_TRUE(try_lock(20, LockMode::kShared));
  EXPECT_FALSE(try_lock(20, LockMode::kExclusive));
  file.Unlock(10, 2);
  EXPECT_TRUE(try_lock(11, LockMode::kExclusive));
}

TEST_F(FileTest, LockWaitsUntilTheHolderUnlocks) {
  File holder = File::Open(Path("wait"), FileMode::kCreateNew);
  File waiter = File::Open(Path("wait"), FileMode::kReadWrite);
  holder.Lock(0, 1, LockMode::kExclusive);
  std::atomic<bool> had_lock{false};
  std::thread thread([&] {
    // ScopedFileLock blocks in its constructor until holder releases byte 0, and it unlocks when
    // the thread's scope ends.
    ScopedFileLock lock(waiter, 0, 1, LockMode::kExclusive);
    had_lock = true;
  });
  // The pause gives the thread time to reach the blocked lock. had_lock still being false then
  // shows it has not got the lock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(had_lock);
  holder.Unlock(0, 1);
  thread.join();
  EXPECT_TRUE(had_lock);
  EXPECT_TRUE(holder.TryLock(0, 1, LockMode::kExclusive));  // the scoped lock ended
}

TEST_F(FileTest, UniqueFilesGetNewNamesWithThePrefix) {
  // Each call creates a file whose name starts with the prefix and adds a suffix, so two calls
  // give distinct existing paths.
  File a = File::CreateUnique(Path("x.new."));
  File b = File::CreateUnique(Path("x.new."));
  EXPECT_NE(a.path(), b.path());
  for (const File* file : {&a, &b}) {
    EXPECT_EQ(file->path().rfind(Path("x.new."), 0), 0u);
    EXPECT_GT(file->path().size(), Path("x.new.").size());
    EXPECT_TRUE(std::filesystem::exists(file->path()));
  }
}

TEST_F(FileTest, RenameIfAbsentNeverReplacesAFile) {
  std::string from = folder_.WriteFile("from", "new");
  EXPECT_TRUE(RenameIfAbsent(from, Path("to")));
  EXPECT_FALSE(std::filesystem::exists(from));
  EXPECT_EQ(testing::ReadFile(Path("to")), "new");

  std::string again = folder_.WriteFile("again", "newer");
  // When the target exists, the call returns false and leaves both files as they were. A missing
  // source throws FileError instead.
  EXPECT_FALSE(RenameIfAbsent(again, Path("to")));
  EXPECT_EQ(testing::ReadFile(Path("to")), "new");
  EXPECT_EQ(testing::ReadFile(again), "newer");
  EXPECT_THROW(RenameIfAbsent(Path("none"), Path("other")), FileError);
}

TEST_F(FileTest, StampsTellVersionsOfAFileApart) {
  // A missing file's stamp equals a default FileStamp.
  EXPECT_EQ(StampOf(Path("none")), FileStamp{});
  std::string path = folder_.WriteFile("stamped", "one");
  FileStamp first = StampOf(path);
  EXPECT_TRUE(first.exists);
  EXPECT_EQ(first.size, 3u);
  EXPECT_EQ(StampOf(path), first);

  // The size changes from 3 to 5, so the stamps differ, while file_id stays the same because the
  // file itself is unchanged.
  folder_.WriteFile("stamped", "three");  // rewritten in place
  FileStamp rewritten = StampOf(path);
  EXPECT_NE(rewritten, first);
  EXPECT_EQ(rewritten.file_id, first.file_id);

  std::string other = folder_.WriteFile("other", "three");
  // The copied time and equal size leave only the file's identity to tell the replacement apart.
  std::filesystem::last_write_time(other, std::filesystem::last_write_time(path));
  std::filesystem::rename(other, path);  // replaced: same size and time, another file
  FileStamp replaced = StampOf(path);
  EXPECT_EQ(replaced.size, rewritten.size);
  EXPECT_EQ(replaced.modified, rewritten.modified);
  EXPECT_NE(replaced, rewritten);
}

}  // namespace
}  // namespace vexa::platform
