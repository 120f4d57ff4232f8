/*
 * Tests the drive layer that maps Windows drive letters and UNC shares onto host folders through
 * Settings parsed from initialisation text. The fixture makes a temporary folder holding a "c"
 * folder and a share tree, then declares four drives and one share. S has no path of its own and
 * reaches its host folder through the share section. E points at a folder that does not exist and
 * L carries a fourteen-character label; these give the failure cases for volume queries.
 */
#include "platform/fs/drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

class DrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.MakeFolder("c");
    folder_.MakeFolder("server/data/Sys");
    settings_ = ParseSettings(
        "[drive C]\npath = " + folder_.path() + "/c\ntype = fixed\nlabel = \nserial = DEAD-BEEF\n" +
        "[drive S]\ntype = network\nshare = \\\\srv\\data\nlabel = ACCOUNTS\nserial = 000A00BC\n" +
        "[drive L]\npath = " + folder_.path() + "/c\nlabel = FOURTEENCHARSX\n" +
        "[drive E]\npath = /no/such/folder\ntype = cdrom\n" +
        "[share \\\\srv\\data]\npath = " + folder_.path() + "/server/data\n");
  }

  testing::TempFolder folder_;
  Settings settings_;
};

TEST_F(DrivesTest, DriveNamesOfPaths) {
  EXPECT_EQ(GetDriveName("s:\\Sys\\x.dbf", settings_), "s:");
  EXPECT_EQ(GetDriveName("C:", settings_), "C:");
  EXPECT_EQ(GetDriveName("\\\\srv\\data\\Sys", settings_), "\\\\srv\\data");
  EXPECT_EQ(GetDriveName("\\\\srv", settings_), "");
  EXPECT_EQ(GetDriveName("Sys\\x", settings_), "");
  // A host path under C's folder maps back to "C:", so drive names come from host paths as well as
  // from Windows forms.
  EXPECT_EQ(GetDriveName(folder_.path() + "/c/x", settings_), "C:");
}

TEST_F(DrivesTest, DriveObjectsGiveTypeAndShare) {
  DriveObject s = GetDrive("s:", settings_);
  EXPECT_EQ(s.type, ScriptingDriveType::kNetwork);
  EXPECT_EQ(s.share_name, "\\\\srv\\data");
  EXPECT_EQ(s.host_folder, folder_.path() + "/server/data");
  DriveObject c = GetDrive("c:\\", settings_);
  EXPECT_EQ(c.type, ScriptingDriveType::kFixed);
  EXPECT_EQ(c.share_name, "");
  // Server and share names are matched without regard to case.
  DriveObject unc = GetDrive("\\\\SRV\\Data", settings_);
  EXPECT_EQ(unc.type, ScriptingDriveType::kNetwork);
  EXPECT_EQ(unc.volume_name, "ACCOUNTS");  // through the drive mapped to it

  struct Case {
    const char* drive;
    int number;
  };
  // An unknown drive letter or share gives 68. An empty name, a path that goes beyond the drive
  // root, and a string that is not a drive name all give 5.
  const Case errors[] = {{"Q:", 68}, {"\\\\srv\\other", 68}, {"", 5}, {"C:\\x", 5}, {"12", 5}};
  for (const Case& e : errors) {
    try {
      GetDrive(e.drive, settings_);
      ADD_FAILURE() << e.drive;
    } catch (const ScriptingError& error) {
      EXPECT_EQ(error.number(), e.number) << e.drive;
    }
  }
  EXPECT_TRUE(DriveExists("s", settings_));
  EXPECT_FALSE(DriveExists("q", settings_));
}

TEST_F(DrivesTest, AbsolutePathNames) {
  // The working folder is the share's Sys folder. Because S maps to that share, relative inputs
  // resolve against S:\Sys.
  testing::ScopedCurrentDirectory in_sys(folder_.path() + "/server/data/Sys");
  struct Case {
    const char* path;
    const char* expected;
  };
  // D is not configured, yet its paths are still normalised and keep the case given. A trailing
  // backslash is dropped except at a root, "." and ".." are applied, and "S:Sub" is taken relative
  // to S's current folder.
  const Case cases[] = {
      {"D:\\App", "D:\\App"},
      {"D:\\App\\", "D:\\App"},
      {"d:/app/./x/../y", "d:\\app\\y"},
      {"D:\\", "D:\\"},
      {"D:", "D:\\"},
      {"x.dbf", "S:\\Sys\\x.dbf"},
      {"..\\..", "S:\\"},
      {"\\Top", "S:\\Top"},
      {"S:Sub", "S:\\Sys\\Sub"},
      {"\\\\srv\\data\\a\\..\\b\\", "\\\\srv\\data\\b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetAbsolutePathName(c.path, settings_), c.expected) << c.path;
}

TEST_F(DrivesTest, ExistsAndCreateFolder) {
  EXPECT_TRUE(FolderExists("S:\\SYS", settings_));
  EXPECT_FALSE(FileExists("S:\\SYS", settings_));
  CreateFolder("S:\\Sys\\New", settings_);
  EXPECT_TRUE(FolderExists("\\\\srv\\data\\sys\\new", settings_));
  try {
    CreateFolder("S:\\sys\\new", settings_);
    ADD_FAILURE();
  } catch (const ScriptingError& e) {
    EXPECT_EQ(e.number(), 58);
  }
  try {
    CreateFolder("S:\\none\\new", settings_);
    ADD_FAILURE();
  } catch (const ScriptingError& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

TEST_F(DrivesTest, VolumeInformationOfRoots) {
  // The second argument is the label buffer size. L's fourteen-character label fails with 14 and
  // passes with 15 below.
  auto c = GetVolumeInformation("c:\\", 14, settings_);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->label, "");
  // The serial text in the settings, dash included, reads as this number.
  EXPECT_EQ(c->serial_number, 0xDEADBEEFu);
  auto s = GetVolumeInformation("S:/", 14, settings_);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->label, "ACCOUNTS");
  EXPECT_EQ(s->serial_number, 0x000A00BCu);
  // A UNC root with a trailing separator counts as a root, while the same share without one is
  // rejected below.
  EXPECT_TRUE(GetVolumeInformation("\\\\srv\\data\\", 14, settings_).has_value());
  // Not a root, no such drive, a device that is not ready, a label too long for the buffer.
  for (const char* bad : {"c:", "c:\\x\\", "q:\\", "E:\\", "L:\\", "\\\\srv\\data"}) {
    EXPECT_FALSE(GetVolumeInformation(bad, 14, settings_).has_value()) << bad;
  }
  EXPECT_TRUE(GetVolumeInformation("L:\\", 15, settings_).has_value());
}

}  // namespace
}  // namespace vexa::platform
