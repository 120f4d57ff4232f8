// The Io class, created by identifier and called by name, over the platform's drive table,
// share table, server clocks, process start and message boxes.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "automation/date.h"
#include "platform/codepage/utf.h"
#include "platform/ui/message_box.h"
#include "runtime_fixture.h"

namespace vexa::runtime {
namespace {

using automation::Call;
using automation::Date;
using automation::Invoke;
using automation::kMethod;
using automation::MakeDate;
using automation::Variant;
using automation::VarType;

// Fixture that gives each test a fresh Io object, made by its identifier, and a temporary folder
// whose subfolders the settings map to drive roots and where tools are written.
class IoTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    io_ = Create(u"RTKV2010R0709.Io");
  }

  // Calls `method` with each argument passed by reference, as the application does.
  Variant CallByRef(const std::u16string& method, std::vector<Variant>& variables) {
    std::vector<Variant> args;
    // Each element is wrapped with Variant::ByRef, so values the method writes back land in
    // `variables`. The tests read those values after the call, for example CmdExec's command line
    // with its unmappable characters replaced.
    for (Variant& variable : variables) args.push_back(Variant::ByRef(variable));
    return Invoke(io_, method, kMethod, args);
  }

  // Runs GetVolumeInfor on `path`; the serial variable starts as "keep".
  struct Volume {
    std::u16string path, label, serial;
  };
  Volume ReadVolume(const std::u16string& path) {
    // The label starts as "old", but no case expects "old" back. Every case sees the read label,
    // "(no label)" or fourteen spaces, so the label is replaced whatever happens. Only the serial
    // keeps its starting value on failure.
    std::vector<Variant> vars{Variant(path), Variant(u"old"), Variant(u"keep")};
    CallByRef(u"GetVolumeInfor", vars);
    // The variables are read back in the order the method takes them: path, label, serial.
    return {vars[0].AsString(), vars[1].AsString(), vars[2].AsString()};
  }

  Variant io_;
  testing::TempFolder disks_;
};

// Waits for a process of ours that another call may have ended; its wait status.
int WaitFor(pid_t child) {
  int status = 0;
  // waitpid blocks until the child ends and reaps it, so each child can be waited on only once.
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return status;
}

pid_t StartSleepingChild() {
  // The child blocks in pause() until a signal ends it. It leaves through _exit so that it never
  // runs the test framework's code inherited from the parent.
  pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  return child;
}

TEST_F(IoTest, KillProcessEndsOtherProcessesAndReportsMissingOnesAsFalse) {
  // 0, -1 and an id near the top of the int32 range are expected to match no process. Each must
  // give False without raising an automation error.
  for (int32_t missing : {0, -1, 0x7FFFFFF0}) {
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(Call(io_, u"KillProcess", {missing}).AsBool()); }), 0);
  }
  pid_t child = StartSleepingChild();
  EXPECT_TRUE(Call(io_, u"KillProcess", {int32_t{child}, int32_t{5}}).AsBool());
  // For another process the extra argument 5 is not seen as an exit status, because the child ends
  // by a signal.
  EXPECT_TRUE(WIFSIGNALED(WaitFor(child)));
  EXPECT_FALSE(Call(io_, u"KillProcess", {int32_t{child}}).AsBool());  // gone now
}

// The process kills itself, so the call runs in a forked child and the test only reads its status.
// Passing 7 as the extra argument should give exit status 7; passing no extra argument should give
// 0.
TEST_F(IoTest, KillProcessOfTheCallerEndsItWithTheExitCode) {
  struct Case {
    std::vector<Variant> extra;
    int exit_code;
  };
  const Case cases[] = {{{int32_t{7}}, 7}, {{}, 0}};
  for (const Case& c : cases) {
    pid_t child = fork();
    if (child == 0) {
      // Any error from Call is swallowed so that it also ends in _exit(99), instead of unwinding
      // into the test framework inside the child.
      try {
        std::vector<Variant> args{int32_t{getpid()}};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        Call(io_, u"KillProcess", args);
      } catch (...) {
      }
      _exit(99);  // reached only when the process was not ended
    }
    int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
  }
}

TEST_F(IoTest, GetVolumeInforReadsLabelAndSerial) {
  // Three drives share the same layout: C has an empty label, D has a 13-character label and E has
  // a 14-character label. Each has its own serial.
  home_.WriteSettings("[drive C]\npath = " + disks_.MakeFolder("c") +
                      "\ntype = fixed\nlabel =\nserial = DEADBEEF\n"
                      "[drive D]\npath = " +
                      disks_.MakeFolder("d") +
                      "\ntype = fixed\nlabel = ACCOUNTS 2010\nserial = 000A00BC\n"
                      "[drive E]\npath = " +
                      disks_.MakeFolder("e") +
                      "\ntype = fixed\nlabel = FOURTEEN CHARS\nserial = 12345678\n");
  struct Case {
    std::u16string path, label, serial;
  };
  // Fourteen spaces is what the label variable holds after any call that did not fill it.
  const std::u16string untouched(14, u' ');
  // The serial comes back as two groups of four characters joined by a hyphen. A lower-case drive
  // letter is accepted, and an empty label reads as "(no label)".
  const Case cases[] = {
      {u"c:\\", u"(no label)", u"DEAD-BEEF"},
      {u"D:\\", u"ACCOUNTS 2010", u"000A-00BC"},  // 13 characters: the most that fit
      {u"E:\\", untouched, u"keep"},              // 14 characters do not fit the buffer
      {u"C:", untouched, u"keep"},                // not a volume root
      {u"C:\\Windows\\", untouched, u"keep"},
      {u"Q:\\", untouched, u"keep"},  // no such drive
      {u"", untouched, u"keep"},
  };
  for (const Case& c : cases) {
    Volume volume;
    // None of these cases raises an error; failures show only through the untouched variables.
    EXPECT_EQ(ErrorOf([&] { volume = ReadVolume(c.path); }), 0);
    EXPECT_EQ(volume.label, c.label) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(volume.serial, c.serial) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(volume.path, c.path);
  }
  // The path passes through the ANSI code page (1252) and comes back as it holds it.
  EXPECT_EQ(ReadVolume(u"\u1EC7:\\").path, u"?:\\");
}

TEST_F(IoTest, ExamGetVolumeinforShowsDriveC) {
  home_.WriteSettings("[drive C]\npath = " + disks_.MakeFolder("c") +
                      "\ntype = fixed\nlabel = VEXA\nserial = 0A1B2C3D\n");
  std::vector<platform::MessageBoxRequest> shown;
  platform::MessageBoxPresenter previous =
      platform::SetMessageBoxPresenter([&](const platform::MessageBoxRequest& request) {
        shown.push_back(request);
        return int{platform::kIdOk};
      });
  // The presenter above records the request and answers OK, so the call does not wait for a user.
  Call(io_, u"Exam_GetVolumeinfor");
  // The presenter is restored before any assertion, so a failed ASSERT cannot leave the capturing
  // presenter installed for later tests.
  platform::SetMessageBoxPresenter(previous);
  ASSERT_EQ(shown.size(), 1u);
  // The lines are separated by a bare carriage return, and the serial uses the same hyphenated
  // form as GetVolumeInfor.
  EXPECT_EQ(shown[0].text,
            "  Drive Statistics for :  C:\\\r  Volume Label VEXA\r  Volume Serial No :0A1B-2C3D");
  EXPECT_EQ(shown[0].caption, "RTKV2010R0709");
  EXPECT_EQ(shown[0].type, platform::kMbOk);
}

TEST_F(IoTest, CmdExecStartsWithoutWaitingAndReturnsThePlatformCode) {
  std::string record = disks_.path() + "/record.txt";
  // The script sleeps one second, then writes its arguments one per line to a temporary file and
  // renames it. The reader below therefore never sees a half-written record.
  disks_.WriteFile("Tools/Record.exe",
                   "#!/bin/sh\nsleep 1\nprintf '%s\\n' \"$@\" > '" + record + ".tmp'\nmv '" +
                       record + ".tmp' '" + record + "'\n",
                   true);
  // The command names tools/record, while the file is Tools/Record.exe; the test expects the
  // script to run all the same.
  std::string program = disks_.path() + "/tools/record";
  std::vector<Variant> vars{Variant(platform::Utf8ToUtf16(program) + u" \"two words\" Vi\u1EC7t"),
                            Variant(int16_t{0})};
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(CallByRef(u"CmdExec", vars).AsI4(), 33);
  // Returning in under 900 ms while the script sleeps a full second shows that CmdExec does not
  // wait for the program.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
  // The command-line variable is written back after its round trip through the code page, so
  // U+1EC7 becomes "?".
  EXPECT_EQ(vars[0].AsString(), platform::Utf8ToUtf16(program) + u" \"two words\" Vi?t");
  std::string text;
  // The file is polled up to 200 times at 50 ms, about ten seconds in all, until the rename makes
  // it appear.
  for (int i = 0; i < 200 && text.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = testing::ReadFile(record);
  }
  // The quoted argument arrives as one argument without its quotes.
  EXPECT_EQ(text, "two words\nVi?t\n");

  std::vector<Variant> missing{Variant(u"no-such-program-here /x"), Variant(int16_t{1})};
  EXPECT_EQ(CallByRef(u"CmdExec", missing).AsI4(), 2);
}

TEST_F(IoTest, ExitFoxAndSizeOfFileSucceed) {
  std::vector<Variant> window{Variant(int32_t{0x1234})};
  EXPECT_EQ(ErrorOf([&] { CallByRef(u"ExitFox", window); }), 0);
  // ExitFox leaves the by-reference window argument as it was.
  EXPECT_EQ(window[0].AsI4(), 0x1234);
  EXPECT_TRUE(Call(io_, u"SizeOfFile").IsEmpty());
}

Date At(int year, int month, int day, int hour, int minute, int second) {
  return MakeDate(year, month, day, hour, minute, second);
}

TEST_F(IoTest, GetRemoteTimeGivesTheServersLocalTime) {
  // Each server reads local time as its fixed UTC clock minus its zone in minutes. For srv, 23:30
  // minus -420 gives 06:30 the next day. For west, 00:10 minus 420 gives 17:10 the day before. For
  // nozone, the zone of -1 moves 23:59:30 on by one minute into the new year.
  home_.WriteSettings(
      "[server srv]\nclock = fixed 2010-09-30T23:30:00Z\ntimezone = -420\n"
      "[server west]\nclock = fixed 2010-10-01T00:10:00Z\ntimezone = 420\n"
      "[server nozone]\nclock = fixed 2010-12-31T23:59:30Z\ntimezone = -1\n"
      "[server utc]\nclock = fixed 2010-03-01T00:00:00Z\ntimezone = 0\n");
  struct Case {
    std::u16string server;
    Date expected;
  };
  // Leading backslashes and letter case are ignored when the server name is looked up.
  const Case cases[] = {
      {u"srv", At(2010, 10, 1, 6, 30, 0)},  // minutes carry into the next day
      {u"\\\\srv", At(2010, 10, 1, 6, 30, 0)}, {u"SRV", At(2010, 10, 1, 6, 30, 0)},
      {u"west", At(2010, 9, 30, 17, 10, 0)},  // and back into the day before
      {u"nozone", At(2011, 1, 1, 0, 0, 30)},  // an undefined zone adds one minute
      {u"utc", At(2010, 3, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    Variant result = Call(io_, u"GetRemoteTime", {c.server});
    ASSERT_EQ(result.type(), VarType::kDate);
    EXPECT_EQ(result.AsDate(), c.expected) << std::string(c.server.begin(), c.server.end());
  }
}

TEST_F(IoTest, GetRemoteTimeOfABlankNameReadsThisComputersClock) {
  for (std::u16string blank : {u"", u"   "}) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The expected value is taken from the local clock just before the call.
    Date expected = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
    Date read = Call(io_, u"GetRemoteTime", {blank}).AsDate();
    // days is measured in days, so multiplying by 86400 gives seconds; the call must land within
    // three seconds of the expected time.
    EXPECT_LT(std::abs(read.days - expected.days) * 86400, 3.0);
  }
}

TEST_F(IoTest, GetRemoteTimeOfAnUnreachableServerIsAnError) {
  home_.WriteSettings("[server srv]\nclock = fixed 2010-09-30T23:30:00Z\n");
  // A name is not trimmed once it is not blank: " srv" is another server.
  for (std::u16string server : {u"nosuchserver", u" srv", u"\\\\nosuchserver"}) {
    // The code stays 0 when nothing is thrown, which makes the check below fail in that case.
    int32_t code = 0;
    try {
      Call(io_, u"GetRemoteTime", {server});
    } catch (const automation::AutomationError& error) {
      code = error.code();
      EXPECT_EQ(error.info().description, u"The network path was not found.");
    }
    EXPECT_EQ(code, static_cast<int32_t>(0x80070035));
  }
}

TEST_F(IoTest, GetSharedNameGivesTheShareOfNetworkDrives) {
  // C is a fixed drive. D is a network drive mapped to \\srv\data, and that share's folder is the
  // same srv-data folder.
  home_.WriteSettings("[drive C]\npath = " + disks_.MakeFolder("c") +
                      "\ntype = fixed\n"
                      "[drive D]\npath = " +
                      disks_.MakeFolder("srv-data") +
                      "\ntype = network\nshare = \\\\srv\\data\n"
                      "[share \\\\srv\\data]\npath = " +
                      disks_.path() + "/srv-data\n");
  struct Case {
    std::u16string path, share;
  };
  // A local drive gives an empty string. A file on the network drive, the bare drive "d:" and a
  // UNC path inside the share all give the share root.
  const Case cases[] = {
      {u"C:\\Windows\\x.txt", u""},
      {u"D:\\Sys\\SysVar.dbf", u"\\\\srv\\data"},
      {u"d:", u"\\\\srv\\data"},
      {u"\\\\srv\\data\\Sys", u"\\\\srv\\data"},
  };
  for (const Case& c : cases) {
    Variant result = Call(io_, u"GetSharedName", {c.path});
    ASSERT_EQ(result.type(), VarType::kBstr);
    EXPECT_EQ(result.AsString(), c.share) << std::string(c.path.begin(), c.path.end());
  }
  // The file-system object's errors reach the caller with its numbers.
  EXPECT_EQ(ErrorOf([&] { Call(io_, u"GetSharedName", {u"Q:\\x"}); }), 68);
  EXPECT_EQ(ErrorOf([&] { Call(io_, u"GetSharedName", {u"\\\\other\\share\\x"}); }), 68);
  EXPECT_EQ(ErrorOf([&] { Call(io_, u"GetSharedName", {u""}); }), 5);
}

TEST_F(IoTest, GetComputerNameFromSharedNameTakesTheTextBeforeTheNextBackslash) {
  struct Case {
    std::u16string path, computer;
  };
  // The method drops the first two characters, whatever they are, and returns the text up to the
  // next backslash, or "" when none follows. For "abc\d", index 2 holds 'c' and the backslash
  // follows at index 3, giving "c". For "c:\data", index 2 is already a backslash, giving "".
  const Case cases[] = {
      {u"\\\\srv\\data\\x", u"srv"},
      {u"\\\\srv", u""},
      {u"c:\\data", u""},
      {u"abc\\d", u"c"},
      {u"\\\\\\x", u""},
      {u"", u""},
      {u"\\", u""},
  };
  for (const Case& c : cases) {
    Variant result = Call(io_, u"GetComputerNameFromSharedName", {c.path});
    ASSERT_EQ(result.type(), VarType::kBstr);
    EXPECT_EQ(result.AsString(), c.computer) << std::string(c.path.begin(), c.path.end());
  }
  // Two backslashes plus 32764 letters put the closing backslash at index 32767, the furthest
  // position that still succeeds.
  std::u16string far = u"\\\\" + std::u16string(32764, u'a') + u"\\";  // backslash at 32767
  EXPECT_EQ(Call(io_, u"GetComputerNameFromSharedName", {far}).AsString().size(), 32764u);
  // Moving the backslash one place further, or doubling the string, raises error 6. A
  // 40000-character string with no backslash at all still gives "".
  far.insert(2, u"a");  // now at 32768
  EXPECT_EQ(ErrorOf([&] { Call(io_, u"GetComputerNameFromSharedName", {far}); }), 6);
  EXPECT_EQ(ErrorOf([&] { Call(io_, u"GetComputerNameFromSharedName", {far + far}); }), 6);
  EXPECT_EQ(Call(io_, u"GetComputerNameFromSharedName", {std::u16string(40000, u'a')}).AsString(),
            u"");
}

}  // namespace
}  // namespace vexa::runtime
