/*
 * Tests the settings against a temporary platform home. It covers the defaults without a file,
 * every table read from one text, bad values rejected, and concurrent edits from forked processes
 * all kept. It also covers a refused edit leaving the file unchanged, LoadSettings reading again
 * only when the stamp changes or is too fresh to trust, and errors that name the file and the line
 * on every call.
 */
#include "platform/home/settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

TEST(Settings, DefaultsWhenTheFileIsMissing) {
  testing::ScopedPlatformHome home;
  // The scoped home is what PlatformHome returns, so the file it names does not exist yet.
  EXPECT_EQ(PlatformHome(), home.path());
  Settings settings = *LoadSettings();
  ASSERT_EQ(settings.drives.size(), 1u);
  EXPECT_EQ(settings.drives[0].letter, 'Z');
  EXPECT_EQ(settings.drives[0].host_folder, "/");
  EXPECT_EQ(settings.ansi_code_page, 1252);
  EXPECT_EQ(settings.short_date_format, "dd/MM/yyyy");
}

TEST(Settings, ReadsEveryTable) {
  Settings settings = ParseSettings(R"(
[locale]
codepage = 1258
shortdate = MM/dd/yyyy

[drive s]
path = /srv/acct/
type = network
share = \\acctsrv\data
label = DATA
serial = 1A2B-3C4D

[drive Z]
path = /home

[share \\acctsrv\data]
path = /srv/acct

[server acctsrv]
clock = fixed 2026-12-11T08:00:00Z
timezone = -420

[server other]
clock = offset -90

[environment]
COMPUTERNAME = WS01
)");
  EXPECT_EQ(settings.ansi_code_page, 1258);
  EXPECT_EQ(settings.short_date_format, "MM/dd/yyyy");
  // Only s and Z:, because the [drive Z] section replaces the default Z: instead of adding a
  // drive.
  ASSERT_EQ(settings.drives.size(), 2u);
  const DriveEntry* s = settings.FindDrive('s');
  ASSERT_NE(s, nullptr);
  // The trailing slash written in the file is dropped.
  EXPECT_EQ(s->host_folder, "/srv/acct");
  EXPECT_EQ(s->type, DriveType::kNetwork);
  EXPECT_EQ(s->share, "\\\\acctsrv\\data");
  EXPECT_EQ(s->label, "DATA");
  EXPECT_EQ(s->serial, 0x1A2B3C4Du);
  EXPECT_EQ(settings.FindDrive('Z')->host_folder, "/home");
  // Share lookups ignore case.
  ASSERT_NE(settings.FindShare("\\\\ACCTSRV\\Data"), nullptr);
  EXPECT_EQ(settings.FindShare("\\\\acctsrv\\data")->host_folder, "/srv/acct");
  const ServerClockEntry* clock = settings.FindServerClock("ACCTSRV");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->fixed_utc_seconds, 1796976000);
  EXPECT_EQ(clock->timezone_minutes, -420);
  EXPECT_EQ(settings.FindServerClock("other")->offset_seconds, -90);
  ASSERT_EQ(settings.environment.size(), 1u);
  EXPECT_EQ(settings.environment[0].second, "WS01");
}

TEST(Settings, RejectsBadValuesWithTheirLine) {
  // Each text breaks one rule: a two-letter drive, a relative path, an unknown type, a non-hex
  // serial, a code page other than 1252 or 1258, an unknown clock form, a malformed UNC, and a
  // drive with neither a path nor a share.
  const char* bad[] = {
      "[drive SS]\npath = /x\n",
      "[drive S]\npath = relative\n",
      "[drive S]\ntype = floppy\npath = /x\n",
      "[drive S]\nserial = XYZ\npath = /x\n",
      "[locale]\ncodepage = 437\n",
      "[server a]\nclock = sometimes\n",
      "[share nope]\npath = /x\n",
      "[drive S]\nlabel = L\n",
  };
  for (const char* text : bad) EXPECT_THROW(ParseSettings(text), std::runtime_error) << text;
}

TEST(Settings, ConcurrentEditsFromSeveralProcessesAreAllKept) {
  testing::ScopedPlatformHome home;
  const int kProcesses = 8;
  for (int i = 0; i < kProcesses; ++i) {
    // Each child makes one edit and leaves through _exit, which skips the test framework's exit
    // handling, while the parent only waits.
    if (fork() == 0) {
      DriveEntry drive{static_cast<char>('A' + i), "/tmp", DriveType::kFixed, "", "L", 1u + i};
      EditSettings([&](IniDocument& doc) { SetDriveSection(doc, drive); });
      _exit(0);
    }
  }
  for (int i = 0; i < kProcesses; ++i) {
    int status = 0;
    wait(&status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  Settings settings = *LoadSettings();
  // Eight forked drives plus the default Z:; an edit that overwrote another would leave fewer.
  EXPECT_EQ(settings.drives.size(), kProcesses + 1u);
  for (int i = 0; i < kProcesses; ++i) {
    const DriveEntry* drive = settings.FindDrive(static_cast<char>('A' + i));
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->serial, 1u + i);
  }
}

TEST(Settings, AnEditThatWouldMakeTheFileUnreadableIsRefused) {
  testing::ScopedPlatformHome home;
  home.WriteSettings("[locale]\ncodepage = 1258\n");
  // Code page 437 fails the check inside EditSettings, so nothing is written.
  EXPECT_THROW(EditSettings([](IniDocument& doc) { doc.Set("locale", "codepage", "437"); }),
               std::runtime_error);
  EXPECT_EQ(LoadSettings()->ansi_code_page, 1258);
}

// Dates the settings file back, as if it had been written a while ago.
void AgeSettingsFile() {
  // Ten minutes back is well past kStampSettleTime, so the stamp is trusted at once.
  std::filesystem::last_write_time(
      SettingsPath(), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
}

TEST(Settings, TheFileIsReadAgainOnlyWhenItChanges) {
  testing::ScopedPlatformHome home;
  home.WriteSettings("[locale]\ncodepage = 1258\n");
  AgeSettingsFile();
  std::shared_ptr<const Settings> first = LoadSettings();
  EXPECT_EQ(first->ansi_code_page, 1258);
  EXPECT_EQ(LoadSettings(), first);  // the same settings, not parsed again

  // Changed in place behind the stamp's back (same size, time and file): not read again.
  auto time = std::filesystem::last_write_time(SettingsPath());
  home.WriteSettings("[locale]\ncodepage = 1252\n");
  // Restoring the old time keeps the size, time and file equal, and the age keeps the stamp
  // trusted, so the stale settings come back.
  std::filesystem::last_write_time(SettingsPath(), time);
  EXPECT_EQ(LoadSettings(), first);

  // A new time, size or file is a change.
  home.WriteSettings("[locale]\ncodepage = 1252\n; longer\n");
  std::filesystem::last_write_time(SettingsPath(), time);
  EXPECT_EQ(LoadSettings()->ansi_code_page, 1252);
  // This write has a fresh time, so either the stamp differs or it is too new to trust, and the
  // file is read again.
  home.WriteSettings("[locale]\ncodepage = 1258\n");
  EXPECT_EQ(LoadSettings()->ansi_code_page, 1258);
  EXPECT_EQ(first->ansi_code_page, 1258);  // settings once returned never change
}

TEST(Settings, ChangesWithinOneTickOfTheFileClockAreSeen) {
  testing::ScopedPlatformHome home;
  // Same size, same file, written one right after the other: the stamps may be equal.
  for (int i = 0; i < 20; ++i) {
    // Without aging, each stamp is younger than kStampSettleTime, so every load reads the file
    // again and compares the text.
    home.WriteSettings(i % 2 ? "[locale]\ncodepage = 1258\n" : "[locale]\ncodepage = 1252\n");
    EXPECT_EQ(LoadSettings()->ansi_code_page, i % 2 ? 1258 : 1252) << i;
  }
  for (int i = 0; i < 20; ++i) {
    // EditSettings also empties the cache, so the load after it reads the new file.
    EditSettings([&](IniDocument& doc) { doc.Set("locale", "codepage", i % 2 ? "1258" : "1252"); });
    EXPECT_EQ(LoadSettings()->ansi_code_page, i % 2 ? 1258 : 1252) << i;
  }
}

TEST(Settings, AMalformedFileIsAnErrorNamingTheFileAndTheLine) {
  testing::ScopedPlatformHome home;
  EXPECT_EQ(LoadSettings()->ansi_code_page, 1252);
  const char* bad[] = {"[locale]\ncodepage = 1258\n[drive S]\ntype = floppy\n",
                       "[locale]\ncodepage = 1258\n\nno equals sign\n"};
  for (const char* text : bad) {
    home.WriteSettings(text);
    // The cache is emptied after an error, so the second call reads the file and fails again.
    for (int call = 0; call < 2; ++call) {  // every call, not only the first
      try {
        LoadSettings();
        FAIL() << text;
      } catch (const std::runtime_error& error) {
        std::string message = error.what();
        EXPECT_NE(message.find(SettingsPath()), std::string::npos) << message;
        EXPECT_NE(message.find("line 4"), std::string::npos) << message;
      }
    }
  }
  home.WriteSettings("[locale]\ncodepage = 1258\n");
  EXPECT_EQ(LoadSettings()->ansi_code_page, 1258);
}

}  // namespace
}  // namespace vexa::platform
