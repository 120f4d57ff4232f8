// The type library of an edition: its classes in order, the members and the record type
// that the edition's flags select.
#include "runtime/library/runtime_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/netclock/remote_time.h"

namespace vexa::runtime {
namespace {

// Collects the class names in the order the library lists them.
std::vector<std::string> ClassNames(const RuntimeLibrary& library) {
  std::vector<std::string> names;
  for (const auto& info : library.classes()) names.push_back(info.name);
  return names;
}

// Adjacent entries with the same name count once, so members listed several times in a row appear
// once. A name that recurs after a different one would be listed again.
std::vector<std::string> MemberNames(const automation::ClassInfo& info) {
  std::vector<std::string> names;
  for (const auto& member : info.members) {
    if (names.empty() || names.back() != member.name) names.push_back(member.name);
  }
  return names;
}

TEST(RuntimeLibraryTest, TheFullEditionHasEveryClassTheEventsAndTheRecord) {
  // kQrtl18 is the edition these tests treat as the full one.
  RuntimeLibrary library(kQrtl18);
  // Registry, Io, system first; ExcelLib, when built, between system and TimerEx.
  std::vector<std::string> classes = ClassNames(library);
  // Only the first three classes and the last one are fixed. At least four are required because
  // ExcelLib may or may not sit between system and TimerEx.
  ASSERT_GE(classes.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(classes.begin(), classes.begin() + 3),
            (std::vector<std::string>{"Registry", "Io", "system"}));
  EXPECT_EQ(classes.back(), "TimerEx");
  EXPECT_EQ(MemberNames(*library.FindClass("Io")),
            (std::vector<std::string>{"KillProcess", "GetVolumeInfor", "Exam_GetVolumeinfor",
                                      "CmdExec", "ExitFox", "SizeOfFile", "GetRemoteTime",
                                      "GetSharedName", "GetComputerNameFromSharedName"}));
  EXPECT_EQ(MemberNames(*library.FindClass("system")),
            (std::vector<std::string>{
                "clsIo", "clsRegistry", "initEnv", "initSysPath", "initInfor", "SmChkVar",
                "isNumber", "GetWindowsDirectory", "GetOnlineUsers", "UpdateOnlineUser",
                "InstallFont", "GetStrConn", "RT12", "KVRTCTRL100709", "CheckShutdown",
                "EndSession", "GetVexaLan", "SetVexaLan", "Min", "Max", "KeepNumber"}));

  const automation::ClassInfo& timer = *library.FindClass("TimerEx");
  EXPECT_EQ(MemberNames(timer), (std::vector<std::string>{"Enabled", "Interval", "Reset"}));
  // TimerEx exposes a single event: Timer with dispatch id 1 and one currency parameter named
  // Seconds.
  EXPECT_EQ(timer.event_interface, "__TimerEx");
  ASSERT_EQ(timer.events.size(), 1u);
  EXPECT_EQ(timer.events[0].name, "Timer");
  EXPECT_EQ(timer.events[0].id, 1);
  ASSERT_EQ(timer.events[0].params.size(), 1u);
  EXPECT_EQ(timer.events[0].params[0].name, "Seconds");
  EXPECT_EQ(timer.events[0].params[0].type, automation::VarType::kCurrency);

  // The record lays its fields out as the platform's record does.
  const automation::RecordInfo* record = library.FindRecord("TIME_OF_DAY_INFO");
  ASSERT_NE(record, nullptr);
  // The record's size and each named field offset are compared with the platform struct, so a
  // layout change on either side fails here.
  EXPECT_EQ(record->size(), sizeof(platform::TimeOfDayInfo));
  EXPECT_EQ(record->OffsetOf("tod_elapsed"), offsetof(platform::TimeOfDayInfo, tod_elapsed));
  EXPECT_EQ(record->OffsetOf("tod_timezone"), offsetof(platform::TimeOfDayInfo, tod_timezone));
  EXPECT_EQ(record->OffsetOf("tod_tinterval"), offsetof(platform::TimeOfDayInfo, tod_tinterval));
  EXPECT_EQ(record->OffsetOf("tod_weekday"), offsetof(platform::TimeOfDayInfo, tod_weekday));
}

TEST(RuntimeLibraryTest, AnOlderEditionLacksTheTimerTheNetworkMembersAndTheProperties) {
  // kQrtl12 reports a different project name and has only the first three classes, each with fewer
  // members.
  RuntimeLibrary library(kQrtl12);
  EXPECT_EQ(library.project(), "RTQnP2008");
  EXPECT_EQ(ClassNames(library), (std::vector<std::string>{"Registry", "Io", "system"}));
  EXPECT_EQ(MemberNames(*library.FindClass("Io")),
            (std::vector<std::string>{"KillProcess", "GetVolumeInfor", "Exam_GetVolumeinfor",
                                      "CmdExec", "ExitFox", "SizeOfFile"}));
  EXPECT_EQ(MemberNames(*library.FindClass("system")),
            (std::vector<std::string>{"initEnv", "initSysPath", "initInfor", "SmChkVar",
                                      "GetWindowsDirectory", "InstallFont", "GetStrConn",
                                      "RT12"}));
  // This edition defines no record types at all.
  EXPECT_TRUE(library.records().empty());
  // kQrtl13 is expected to add ExcelLib but still no TimerEx.
  EXPECT_EQ(ClassNames(RuntimeLibrary(kQrtl13)),
            (std::vector<std::string>{"Registry", "Io", "system", "ExcelLib"}));
}

}  // namespace
}  // namespace vexa::runtime
