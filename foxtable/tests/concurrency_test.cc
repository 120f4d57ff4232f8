// Several processes on one table: updates under record locks are never lost, appends under
// the header lock never collide, readers never see a half-written record; and a process
// killed in the middle of a write leaves a table that opens and reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::foxtable {
namespace {

// Runs `body` in a child process; the child's exit code is 0 when `body` returns true.
pid_t Spawn(const std::function<bool()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    bool ok = false;
    try {
      ok = body();
    } catch (const std::exception& e) {
      fprintf(stderr, "child %d: %s\n", getpid(), e.what());
    }
    _exit(ok ? 0 : 1);
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every record of a consistent table: header count matches the file's length.
void ExpectConsistentFile(const std::string& path) {
  std::string bytes = testing::ReadFile(path);
  ASSERT_GE(bytes.size(), 32u);
  auto u16 = [&](size_t at) { return uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8); };
  uint32_t count = uint8_t(bytes[4]) | (uint8_t(bytes[5]) << 8) | (uint8_t(bytes[6]) << 16) |
                   (uint32_t(uint8_t(bytes[7])) << 24);
  size_t expected = u16(8) + size_t(count) * u16(10) + 1;
  EXPECT_EQ(bytes.size(), expected);
  EXPECT_EQ(bytes.back(), '\x1A');
}

TEST(Concurrency, NoUpdateIsLostAndNoRowIsTorn) {
  testing::TempFolder folder;
  Database db(folder.path(), 1252);
  // a and b are always changed together and lie far apart in the record, so a reader that
  // caught a record half-written would see them differ.
  db.Execute("create table c free (id N(3), a N(10), pad C(200), b N(10))");
  const int kWriters = 4, kRounds = 400, kRows = 30;
  std::string go = folder.path() + "/go";
  for (int id = 0; id < kRows; ++id) {
    db.Execute("insert into c values (?, 0, ?, 0)",
               {Value::Integer(id), Value::Utf8(std::string(150, char('a' + id % 26)))});
  }
  std::vector<pid_t> writers, readers;
  for (int w = 1; w <= kWriters; ++w) {
    writers.push_back(Spawn([&, w] {
      Database mine(folder.path(), 1252);
      while (access(go.c_str(), F_OK) != 0) std::this_thread::yield();
      for (int i = 0; i < kRounds; ++i) {
        for (int id : {w, 0}) {
          Result r =
              mine.Execute("update c set a = a + 1, b = b + 1 where id = ?", {Value::Integer(id)});
          if (r.records_affected != 1) return false;
        }
      }
      return true;
    }));
  }
  folder.WriteFile("go", "");  // all writers start together
  pid_t stop_file_owner = getpid();
  std::string stop = folder.path() + "/stop";
  for (int r = 0; r < 2; ++r) {
    readers.push_back(Spawn([&] {
      Database mine(folder.path(), 1252);
      int64_t last_shared = 0;
      while (access(stop.c_str(), F_OK) != 0) {
        Result r = mine.Execute("select id, a, b from c order by id");
        if (r.rows.size() != size_t(kRows)) return false;
        for (const auto& row : r.rows) {
          if (row[1].number() != row[2].number()) return false;  // torn
        }
        if (int64_t(r.rows[0][1].number()) < last_shared) return false;  // went back
        last_shared = int64_t(r.rows[0][1].number());
      }
      return true;
    }));
  }
  for (pid_t pid : writers) EXPECT_EQ(ExitCode(pid), 0);
  ASSERT_EQ(getpid(), stop_file_owner);
  folder.WriteFile("stop", "");
  for (pid_t pid : readers) EXPECT_EQ(ExitCode(pid), 0);

  Result r = db.Execute("select id, a, b from c order by id");
  ASSERT_EQ(r.rows.size(), size_t(kRows));
  EXPECT_EQ(r.rows[0][1].number(), kWriters * kRounds);
  for (int w = 1; w <= kWriters; ++w) EXPECT_EQ(r.rows[w][1].number(), kRounds);
  for (const auto& row : r.rows) EXPECT_EQ(row[1].number(), row[2].number());
  ExpectConsistentFile(folder.path() + "/c.dbf");
}

TEST(Concurrency, AppendsFromManyProcessesAllArrive) {
  testing::TempFolder folder;
  Database db(folder.path(), 1252);
  db.Execute("create table log free (who N(3), seq N(6), note M)");
  const int kProcesses = 4, kEach = 100;
  std::vector<pid_t> pids;
  for (int p = 0; p < kProcesses; ++p) {
    pids.push_back(Spawn([&, p] {
      Database mine(folder.path(), 1252);
      for (int i = 0; i < kEach; ++i) {
        mine.Execute("insert into log values (?, ?, ?)",
                     {Value::Integer(p), Value::Integer(i),
                      Value::Utf8("note " + std::to_string(p) + "/" + std::to_string(i))});
      }
      return true;
    }));
  }
  for (pid_t pid : pids) EXPECT_EQ(ExitCode(pid), 0);
  Result r = db.Execute("select who, seq, note from log order by who, seq");
  ASSERT_EQ(r.rows.size(), size_t(kProcesses * kEach));
  for (size_t i = 0; i < r.rows.size(); ++i) {
    int p = int(i) / kEach, n = int(i) % kEach;
    ASSERT_EQ(r.rows[i][0].number(), p);
    ASSERT_EQ(r.rows[i][1].number(), n);
    ASSERT_EQ(r.rows[i][2].ToUtf8(), "note " + std::to_string(p) + "/" + std::to_string(n));
  }
  ExpectConsistentFile(folder.path() + "/log.dbf");
}

TEST(Concurrency, AProcessKilledWhileWritingLeavesAReadableTable) {
  testing::TempFolder folder;
  Database db(folder.path(), 1252);
  db.Execute("create table t free (k N(8), v C(100), m M NULL)");
  db.Execute("insert into t values (0, ?, 'seed memo')", {Value::Utf8(std::string(100, 's'))});
  std::mt19937 random(12345);
  for (int round = 0; round < 25; ++round) {
    pid_t pid = Spawn([&] {
      Database mine(folder.path(), 1252);
      for (int i = 0;; ++i) {
        mine.Execute("insert into t values (?, ?, ?)",
                     {Value::Integer(i), Value::Utf8(std::string(100, 'x')),
                      Value::Utf8(std::string(size_t(i % 300), 'm'))});
        mine.Execute("update t set k = k + 1, v = ?, m = ? where k = 0",
                     {Value::Utf8(std::string(100, char('a' + i % 26))), Value::Utf8("memo")});
      }
      return true;
    });
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(pid, SIGKILL);
    EXPECT_EQ(ExitCode(pid), 128 + SIGKILL);
    SCOPED_TRACE(round);
    Result r = db.Execute("select k, v, m from t");
    ASSERT_GE(r.rows.size(), 1u);
    for (const auto& row : r.rows) {
      std::string v = row[1].ToUtf8();
      ASSERT_EQ(v.find_first_not_of(v[0]), std::string::npos) << v;  // one letter: not torn
    }
  }
  // The next append repairs whatever a dead append left past the counted records.
  db.Execute("insert into t values (-1, 'last', NULL)");
  ExpectConsistentFile(folder.path() + "/t.dbf");
  EXPECT_EQ(db.Execute("select k from t where v = 'last'").rows.size(), 1u);
}

// Takes a byte lock the way another FoxPro client does; false when it is held elsewhere.
bool LockByte(int fd, off_t offset, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool Finished(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) == pid;
}

TEST(Concurrency, HonoursTheRecordAndHeaderLocksOfOtherClients) {
  testing::TempFolder folder;
  Database db(folder.path(), 1252);
  db.Execute("create table t free (k N(2), v N(5))");
  for (int k = 1; k <= 3; ++k) db.Execute("insert into t values (?, 0)", {Value::Integer(k)});
  int fd = open((folder.path() + "/t.dbf").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);

  // Another client holds record 2 (byte 0x7FFFFFFE - 2) for a long edit.
  ASSERT_TRUE(LockByte(fd, 0x7FFFFFFC, F_WRLCK));
  pid_t writer = Spawn([&] {
    return Database(folder.path(), 1252)
               .Execute("update t set v = 7 where k = 2")
               .records_affected == 1;
  });
  // Readers and writers of other records go on meanwhile.
  EXPECT_EQ(db.Execute("select k from t").rows.size(), 3u);
  EXPECT_EQ(db.Execute("update t set v = 5 where k = 3").records_affected, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(Finished(writer));
  // Released, the waiting update goes ahead.
  ASSERT_TRUE(LockByte(fd, 0x7FFFFFFC, F_UNLCK));
  EXPECT_EQ(ExitCode(writer), 0);
  EXPECT_EQ(db.Execute("select v from t where k = 2").rows[0][0].number(), 7);

  // An append waits for the header lock, byte 0x7FFFFFFE.
  ASSERT_TRUE(LockByte(fd, 0x7FFFFFFE, F_WRLCK));
  pid_t appender = Spawn([&] {
    return Database(folder.path(), 1252).Execute("insert into t values (4, 4)").records_affected ==
           1;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(Finished(appender));
  EXPECT_EQ(db.Execute("select k from t").rows.size(), 3u);
  ASSERT_TRUE(LockByte(fd, 0x7FFFFFFE, F_UNLCK));
  EXPECT_EQ(ExitCode(appender), 0);
  EXPECT_EQ(db.Execute("select k from t").rows.size(), 4u);
  close(fd);
}

}  // namespace
}  // namespace vexa::foxtable
