// The multi-workstation scenario, end to end: the sample program folder is laid out, two
// workstations start the application with the launcher, see each other on line, are stopped
// through the shutdown flag, end by themselves, and start again once allowed. Everything runs
// as separate processes of the built programs, against a file server whose clock is pinned.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::samples {
namespace {

using foxtable::Value;
using testing::ReadFile;

// The server's clock reads 9 December 2026, 10:00 (UTC+7): minute stamp 494520.
constexpr char kServerClock[] = "fixed 2026-12-09T03:00:00Z";
constexpr int kServerStamp = 343 * 1440 + 10 * 60;

struct DmuserRow {
  std::string user;
  int64_t on_line;
  std::string datei;
  int64_t timei;
  int64_t session;
  bool operator==(const DmuserRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DmuserRow& row) {
  return out << "{" << row.user << ", " << row.on_line << ", " << row.datei << ", " << row.timei
             << ", " << row.session << "}";
}

// True while the process `pid` runs (an ended one that nobody has reaped yet does not).
bool Running(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t end_of_name = stat.rfind(')');
  return end_of_name == std::string::npos || stat.compare(end_of_name, 3, ") Z") != 0;
}

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = folder_.path() + "/program";
    testing::ProgramRun layout = testing::RunProgram(
        {"/bin/bash", VEXA_SAMPLES_DIR "/make_program_folder.sh", program_, testing::BinDir()});
    ASSERT_EQ(layout.exit_code, 0) << layout.err;
    home_.WriteSettings("[drive D]\npath = " + program_ +
                        "\ntype = network\nshare = \\\\acctsrv\\vexa\n"
                        "[share \\\\acctsrv\\vexa]\npath = " +
                        program_ + "\n[server acctsrv]\nclock = " + kServerClock +
                        "\ntimezone = -420\n[locale]\nshortdate = dd/MM/yyyy\n");
    for (const char* library : {"Qrtl18.fxp", "vexa_ado.so"}) {
      testing::ProgramRun run = testing::RunProgram(
          {testing::BinDir() + "/regsvr32", "/s", testing::BinDir() + "/" + library});
      ASSERT_EQ(run.exit_code, 0) << library << run.err;
    }
  }

  // Ends the runs this test started that are still running.
  void TearDown() override {
    for (pid_t pid : runs_) {
      if (Running(pid)) ::kill(pid, SIGKILL);
    }
  }

  std::string LogPath(const std::string& name) const { return folder_.path() + "/" + name; }

  // Starts the launcher in D:\WS for `user` on `computer`; the runtime it starts writes its
  // output to the log `name`. Returns the run's process id, 0 when it did not start.
  pid_t StartWorkstation(const std::string& computer, const std::string& user,
                         const std::string& name) {
    std::string log = LogPath(name);
    std::string launcher = testing::BinDir() + "/launcher";
    std::string ws = program_ + "/WS";
    pid_t child = ::fork();
    if (child == 0) {
      int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 || ::chdir(ws.c_str()) != 0) {
        ::_exit(126);
      }
      ::setenv("COMPUTERNAME", computer.c_str(), 1);
      ::setenv("USERNAME", user.c_str(), 1);
      ::setenv("VEXA_CHECK_SECONDS", "0.2", 1);
      ::execl(launcher.c_str(), "launcher", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "launcher status " << status;
    if (!WaitForLine(name, "started as process ")) return 0;
    std::string text = ReadFile(log);
    pid_t pid = std::stoi(text.substr(text.find("process ") + 8));
    runs_.push_back(pid);
    return pid;
  }

  // Waits up to 20 seconds for the log `name` to hold `text`; gives up early when the run
  // `pid` (if given) has ended without writing it.
  bool WaitForLine(const std::string& name, const std::string& text, pid_t pid = 0) {
    for (int i = 0; i < 400; ++i) {
      bool ended = pid != 0 && !Running(pid);
      if (ReadFile(LogPath(name)).find(text) != std::string::npos) return true;
      if (ended) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "no '" << text << "' in " << name << ":\n" << ReadFile(LogPath(name));
    return false;
  }

  // Waits up to 20 seconds for the process `pid` to end.
  static bool WaitForEnd(pid_t pid) {
    for (int i = 0; i < 400; ++i) {
      if (!Running(pid)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "process " << pid << " still runs";
    return false;
  }

  // Runs the program folder's assistant with `option` (--stop-all or --allow-all), as an
  // administrator does; returns what it printed.
  std::string Assistant(const std::string& option) const {
    testing::ProgramRun run = testing::RunProgram({program_ + "/Assistant/VexaAssistant", option});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }

  foxtable::Result Sql(const std::string& statement) const {
    return foxtable::Database(program_ + "/Sys", 1252).Execute(statement);
  }

  std::vector<DmuserRow> Dmuser() const {
    std::vector<DmuserRow> rows;
    for (const auto& row :
         Sql("SELECT user, on_line, datei, timei, session FROM dmuser ORDER BY session").rows) {
      auto text = [](const Value& v) {
        std::string s = v.ToUtf8();
        return s.erase(s.find_last_not_of(' ') + 1);
      };
      auto whole = [](const Value& v) {
        return v.kind() == foxtable::ValueKind::kInteger ? v.integer()
                                                         : static_cast<int64_t>(v.number());
      };
      rows.push_back({text(row[0]), whole(row[1]), text(row[2]), whole(row[3]), whole(row[4])});
    }
    return rows;
  }

  std::string Shutdown() const {
    std::string value =
        Sql("SELECT Value FROM SysVar WHERE UPPER(name) = 'SHUTDOWN'").rows.at(0).at(0).ToUtf8();
    return value.erase(value.find_last_not_of(' ') + 1);
  }

  // What a run prints from its start until it is on line.
  static std::string StartOutput(pid_t pid, const std::string& identity) {
    const char* const kInitInfor[] = {
        "DO Init_Company IN (k_Fxp + \"SMSysVar\") && Init IniVar",
        "DO Init_iniVar IN (k_Fxp + \"SMSysVar\") && Init IniVar",
        "DO Init_sysVar IN (k_Fxp + \"SMSysVar\") && Init SysVar",
        "DO Init_options IN (k_Fxp + \"SMSysVar\") && Init Options",
        "DO Initmem0 IN (k_Fxp + \"SMSysVar\") && Lay gia tri ten cong ty, Dia chi ....",
    };
    std::string text = "started as process " + std::to_string(pid) + " by " + identity +
                       " in D:\\WS\\\n"
                       "initEnv: 22 lines run\n"
                       "initSysPath: 13 lines run\n";
    for (const char* line : kInitInfor) {
      text += std::string("initInfor: left to the application: ") + line + "\n";
    }
    return text +
           "initInfor: 0 lines run\n"
           "program folder D:\\, shared tables in D:\\Sys\\\n"
           "SmChkVar: ready; the main window and the login (831 characters) are left to the "
           "application\n"
           "on line as " +
           identity + "\n";
  }

  // The log of a stopped run without a count of 0 just before `ending`: a run that counts
  // between the other run's end and its own check of the flag sees the other one gone.
  static std::string WithoutLastCount(std::string log, const std::string& ending) {
    const std::string gone = "other workstations on line: 0\n" + ending;
    if (log.ends_with(gone)) log.erase(log.size() - gone.size(), gone.size() - ending.size());
    return log;
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder folder_;
  std::string program_;
  std::vector<pid_t> runs_;
};

TEST_F(ScenarioTest, TwoWorkstationsSeeEachOtherStopWhenAskedAndStartAgainWhenAllowed) {
  EXPECT_EQ(Shutdown(), "0");
  EXPECT_TRUE(Dmuser().empty());

  pid_t pc01 = StartWorkstation("ACC-PC01", "lan", "pc01.log");
  ASSERT_NE(pc01, 0);
  ASSERT_TRUE(WaitForLine("pc01.log", "other workstations on line: 0", pc01));
  pid_t pc02 = StartWorkstation("ACC-PC02", "minh", "pc02.log");
  ASSERT_NE(pc02, 0);
  ASSERT_TRUE(WaitForLine("pc02.log", "other workstations on line: 1", pc02));
  ASSERT_TRUE(WaitForLine("pc01.log", "other workstations on line: 1", pc01));

  // Each run has its row, stamped with the server's clock as the application's first refresh.
  std::vector<DmuserRow> expected = {
      {"ACC-PC01 # lan", 1, "09/12/2026", kServerStamp, pc01},
      {"ACC-PC02 # minh", 1, "09/12/2026", kServerStamp, pc02},
  };
  if (pc02 < pc01) std::swap(expected[0], expected[1]);
  EXPECT_EQ(Dmuser(), expected);

  // The administrator stops all workstations.
  EXPECT_EQ(Assistant("--stop-all"),
            "SHUTDOWN set to '1' in \\\\acctsrv\\vexa\\Sys\\SysVar: the application stops on all "
            "workstations.\n");
  EXPECT_TRUE(WaitForEnd(pc01));
  EXPECT_TRUE(WaitForEnd(pc02));
  for (const auto& row : Dmuser()) EXPECT_EQ(row.on_line, 0) << row;

  // ? starts a new line before its text; the run ends inside EndSession, before another one.
  const std::string ending = "the administrator stops all workstations: ending";
  EXPECT_EQ(WithoutLastCount(ReadFile(LogPath("pc01.log")), ending),
            StartOutput(pc01, "ACC-PC01 # lan") +
                "other workstations on line: 0\n"
                "other workstations on line: 1\n" +
                ending);
  EXPECT_EQ(WithoutLastCount(ReadFile(LogPath("pc02.log")), ending),
            StartOutput(pc02, "ACC-PC02 # minh") + "other workstations on line: 1\n" + ending);

  // While stopped, a run that starts ends at its first check, before it counts anyone.
  pid_t early = StartWorkstation("ACC-PC03", "hoa", "pc03-stopped.log");
  ASSERT_NE(early, 0);
  EXPECT_TRUE(WaitForEnd(early));
  EXPECT_EQ(ReadFile(LogPath("pc03-stopped.log")), StartOutput(early, "ACC-PC03 # hoa") + ending);

  // Allowed again, a run keeps running; the ended runs no longer count as on line.
  EXPECT_EQ(Assistant("--allow-all"),
            "SHUTDOWN set to '0' in \\\\acctsrv\\vexa\\Sys\\SysVar: the workstations may run the "
            "application.\n");
  EXPECT_EQ(Shutdown(), "0");
  pid_t again = StartWorkstation("ACC-PC03", "hoa", "pc03.log");
  ASSERT_NE(again, 0);
  ASSERT_TRUE(WaitForLine("pc03.log", "other workstations on line: 0", again));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(Running(again)) << "the allowed run ended";
  Assistant("--stop-all");
  EXPECT_TRUE(WaitForEnd(again));
  EXPECT_EQ(ReadFile(LogPath("pc03.log")),
            StartOutput(again, "ACC-PC03 # hoa") + "other workstations on line: 0\n" + ending);
}

}  // namespace
}  // namespace vexa::samples
