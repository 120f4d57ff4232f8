// Runs the built "net" program against a private platform home.
#include <gtest/gtest.h>

#include "platform/home/settings.h"
#include "platform/testing/temp_folder.h"

namespace vexa::tools {
namespace {

using platform::LoadSettings;

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The comment line in the settings file lets the test check that editing keeps the rest of the
    // file intact.
    home_.WriteSettings("; the file server\n[share \\\\acctsrv\\vexa]\npath = " + share_.path() +
                        "\n");
  }
  testing::ProgramRun Net(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), testing::BinDir() + "/net");
    return testing::RunProgram(arguments);
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder share_;
};

TEST_F(NetTest, MapsADriveToAKnownShareAndRemovesIt) {
  // The server name is given in upper case and /persistent:yes is included, to show that the share
  // lookup ignores letter case and that unknown switches are ignored.
  testing::ProgramRun run = Net({"use", "v:", "\\\\ACCTSRV\\vexa", "/persistent:yes"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "The command completed successfully.\n");
  platform::Settings settings = *LoadSettings();
  const platform::DriveEntry* drive = settings.FindDrive('V');
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(drive->type, platform::DriveType::kNetwork);
  // The drive records the share's spelling from the table, and its label is the upper-cased last
  // path part.
  EXPECT_EQ(drive->share, "\\\\acctsrv\\vexa");
  EXPECT_EQ(drive->label, "VEXA");
  EXPECT_NE(testing::ReadFile(home_.path() + "/settings.ini").find("; the file server"),
            std::string::npos);

  run = Net({"use"});
  // The listing puts the letter and colon followed by eight blanks before the share.
  EXPECT_NE(run.out.find("V:        \\\\acctsrv\\vexa"), std::string::npos) << run.out;

  run = Net({"use", "V:", "/delete"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(LoadSettings()->FindDrive('V'), nullptr);
}

TEST_F(NetTest, RefusesUnknownSharesTakenLettersAndBadCommands) {
  testing::ProgramRun run = Net({"use", "V:", "\\\\acctsrv\\other"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "System error 67 has occurred.\n\nThe network name cannot be found.\n\n");
  // The letter is mapped once successfully, so the second identical mapping hits the taken-letter
  // refusal.
  ASSERT_EQ(Net({"use", "V:", "\\\\acctsrv\\vexa"}).exit_code, 0);
  run = Net({"use", "V:", "\\\\acctsrv\\vexa"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("System error 85"), std::string::npos);
  // Z: is not mapped at all, which fails the same check as a local drive.
  EXPECT_EQ(Net({"use", "Z:", "/delete"}).exit_code, 2);  // not a network drive
  // "VV" is not a letter followed by a colon, so it gets the resource-type refusal. "view" is not
  // "use" and exits with 1.
  EXPECT_EQ(Net({"use", "VV", "\\\\acctsrv\\vexa"}).exit_code, 2);
  EXPECT_EQ(Net({"view"}).exit_code, 1);
}

}  // namespace
}  // namespace vexa::tools
