// On-line tracking and the shutdown relay over real tables in D:\App\Sys, with the server
// clock pinned to 9 December 2026, 10:00, and the tick clock driven by hand. The run that a
// failed refresh ends is a sleeping child process, or, where the run itself must end, a
// child of the test.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "automation/conversion.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tick_clock.h"
#include "program_folder_fixture.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Variant;
using foxtable::Value;

constexpr char kRefreshFailed[] = "Cap nhat trang thai nsd khong hop le, chuong trinh tu thoat";

// A process that stands for a run of the application: it sleeps until it is killed.
class SleepingRun {
 public:
  SleepingRun() {
    pid_ = fork();
    if (pid_ == 0) {
      execlp("sleep", "sleep", "120", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~SleepingRun() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  int pid() const { return pid_; }
  // True when the process was killed within a few seconds.
  bool WasKilled() {
    for (int i = 0; i < 300 && !reaped_; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool IsRunning() { return !reaped_ && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = 0;
  bool reaped_ = false;
};

// This workstation is ACC-PC01 # lan; its run is a sleeping process whose row the tests add.
class OnlineTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("COMPUTERNAME", "ACC-PC01", 1);
    setenv("USERNAME", "lan", 1);
    previous_presenter_ =
        platform::SetMessageBoxPresenter([this](const platform::MessageBoxRequest& request) {
          messages_.push_back(request.text);
          return platform::kIdOk;
        });
    clock_.emplace(1000);
    system_ = Create(u"RTKV2010R0709.system");
    Call(system_, u"SmChkVar", {u"D:\\App", run_.pid(), u"V"});
  }
  void TearDown() override {
    system_ = Variant();
    clock_.reset();
    platform::SetMessageBoxPresenter(previous_presenter_);
    unsetenv("COMPUTERNAME");
    unsetenv("USERNAME");
    ProgramFolderTest::TearDown();
  }

  int OnlineUsers() { return automation::ToI4(Call(system_, u"GetOnlineUsers")); }
  void Refresh(int16_t first_time) { Call(system_, u"UpdateOnlineUser", {first_time}); }
  // Moves the tick clock on and delivers the timer ticks that fell due.
  void Pass(uint64_t ms) {
    clock_->Advance(ms);
    platform::PumpMessages();
  }

  SleepingRun run_;
  std::vector<std::string> messages_;
  platform::MessageBoxPresenter previous_presenter_;
  std::optional<platform::ManualTickClock> clock_;
  Variant system_;
};

TEST_F(OnlineTest, CountsTheOtherIdentitiesOnLine) {
  EXPECT_EQ(OnlineUsers(), 0);  // no rows at all
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 1, run_.pid());
  AddUser("ACC-PC01 # lan", 1, kNowStamp, run_.pid() + 1);  // a second run of this identity
  AddUser("ACC-PC02 # minh", 1, kNowStamp - 2, 200);
  AddUser("ACC-PC02 # minh", 1, kNowStamp - 5, 201);
  AddUser("ACC-PC03 # hoa", 1, kNowStamp - 7, 300);  // exactly seven minutes ago
  AddUser("ACC-PC04 # tuan", 1, kNowStamp - 8, 400);
  AddUser("ACC-PC05 # mai", 0, kNowStamp, 500);
  EXPECT_EQ(OnlineUsers(), 2);
  AddUser("ACC-PC06 # O'Hara", 1, kNowStamp, 600);
  EXPECT_EQ(OnlineUsers(), 3);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(OnlineTest, JustAfterNewYearTheLastMinutesOfDecemberCountAndOlderRowsDoNot) {
  WriteSettings("fixed 2026-12-31T17:03:00Z");  // 1 January 2027, 00:03 on the server
  const int december_31 = 365 * 1440;
  AddUser("ACC-PC02 # minh", 1, december_31 + 23 * 60 + 58, 200);
  AddUser("ACC-PC03 # hoa", 1, december_31 - 1440 + 10 * 60, 300);  // 30 December
  AddUser("ACC-PC04 # tuan", 1, 1440 + 2, 400);
  EXPECT_EQ(OnlineUsers(), 2);
}

TEST_F(OnlineTest, RefreshesItsOwnRowWithTheServerTime) {
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 8, run_.pid());
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 8, run_.pid() + 1);
  Refresh(1);  // the first refresh takes the row whatever its age
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp);
  EXPECT_EQ(StampOf(run_.pid() + 1), kNowStamp - 8);
  foxtable::Result row =
      Tables().Execute("select datei from dmuser where session = ?", {Value::Integer(run_.pid())});
  EXPECT_EQ(row.rows.at(0).at(0).ToUtf8(), "09/12/2026");

  Tables().Execute("update dmuser set timei = ? where session = ?",
                   {Value::Integer(kNowStamp - 7), Value::Integer(run_.pid())});
  Refresh(0);
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(run_.IsRunning());
}

TEST_F(OnlineTest, AnIdentityWithAQuoteFindsItsOwnRow) {
  setenv("USERNAME", "O'Hara", 1);
  AddUser("ACC-PC01 # O'Hara", 1, kNowStamp - 3, run_.pid());
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 3, run_.pid());
  Refresh(0);
  EXPECT_EQ(Tables()
                .Execute("select user from dmuser where timei = ?", {Value::Integer(kNowStamp)})
                .rows.size(),
            1u);
  EXPECT_EQ(OnlineUsers(), 1);
}

TEST_F(OnlineTest, AStaleOrMissingRowEndsTheRunAfterTellingTheUser) {
  struct Case {
    const char* name;
    int timei;
    int session_offset;
  };
  const Case cases[] = {{"refreshed eight minutes ago", kNowStamp - 8, 0},
                        {"another session's row", kNowStamp, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SleepingRun run;
    Call(system_, u"SmChkVar", {u"D:\\App\\", run.pid(), u"V"});
    Tables().Execute("delete from dmuser");
    AddUser("ACC-PC01 # lan", 1, c.timei, run.pid() + c.session_offset);
    messages_.clear();
    Refresh(0);
    EXPECT_EQ(messages_, std::vector<std::string>{kRefreshFailed});
    EXPECT_TRUE(run.WasKilled());
    EXPECT_EQ(StampOf(run.pid() + c.session_offset), c.timei);  // no row changed
  }
}

TEST_F(OnlineTest, AFailedRefreshEndsTheCallingRunItself) {
  EXPECT_EXIT(
      {
        platform::SetMessageBoxPresenter(nullptr);  // "caption: text" on standard error
        Call(system_, u"SmChkVar", {u"D:\\App", int32_t(getpid()), u"V"});
        Refresh(0);  // there is no row of this run
        _exit(3);    // not reached
      },
      ::testing::ExitedWithCode(0),
      "RTKV2010R0709: Cap nhat trang thai nsd khong hop le, chuong trinh tu thoat");
}

TEST_F(OnlineTest, TheHeartbeatRefreshesEveryFiveMinutesAndSurvivesAnUnreachableFolder) {
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 4, run_.pid());
  Pass(299999);
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp - 4);
  Pass(1);
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp);

  // The folder cannot be opened: the tick does nothing, the next one refreshes again.
  std::filesystem::rename(sys_, sys_ + ".away");
  Pass(300000);
  std::filesystem::rename(sys_ + ".away", sys_);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(run_.IsRunning());
  Tables().Execute("update dmuser set timei = ?", {Value::Integer(kNowStamp - 2)});
  Pass(300000);
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp);
}

TEST_F(OnlineTest, ASecondSmChkVarRestartsTheHeartbeat) {
  AddUser("ACC-PC01 # lan", 1, kNowStamp - 4, run_.pid());
  Pass(200000);
  Call(system_, u"SmChkVar", {u"D:\\App", run_.pid(), u"V"});
  Pass(200000);  // the first timer would have ticked by now
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp - 4);
  Pass(100000);
  EXPECT_EQ(StampOf(run_.pid()), kNowStamp);
}

TEST_F(OnlineTest, ChecksTheShutdownFlag) {
  struct Case {
    Value stored;
    int expected;
  };
  const Case cases[] = {{Value::Utf8("1"), 1}, {Value::Utf8(" 1 "), 1}, {Value::Utf8("0"), 0},
                        {Value::Utf8(""), 0},  {Value::Utf8("11"), 0},  {Value::Null(), 0}};
  for (const Case& c : cases) {
    SetShutdown(c.stored);
    Variant result = Call(system_, u"CheckShutdown");
    EXPECT_EQ(result.type(), automation::VarType::kI2);
    EXPECT_EQ(automation::ToI4(result), c.expected);
  }
  Tables().Execute("delete from SysVar where name = 'shutdown'");
  EXPECT_EQ(ErrorOf([&] { Call(system_, u"CheckShutdown"); }), 3021);
  Tables().Execute("insert into SysVar values ('SHUTDOWN', '1')");  // the object goes on working
  EXPECT_EQ(automation::ToI4(Call(system_, u"CheckShutdown")), 1);
}

TEST_F(OnlineTest, EndSessionEndsTheRecordedRunOnly) {
  Variant fresh = Create(u"RTKV2010R0709.system");
  EXPECT_TRUE(Call(fresh, u"EndSession").IsEmpty());  // no run recorded: nothing ends
  EXPECT_TRUE(run_.IsRunning());
  EXPECT_TRUE(Call(system_, u"EndSession").IsEmpty());
  EXPECT_TRUE(run_.WasKilled());
}

}  // namespace
}  // namespace vexa::runtime
