/*
 * Tests the translation between Windows paths and host paths. The fixture builds an Acct tree with
 * mixed-case names and a share folder. It maps drive S to Acct and share \\acctsrv\data to the
 * share folder. The tests cover drive and UNC resolution, host and Z: forms, relative paths
 * against the working folder, and the reverse mapping, which picks the longest matching drive
 * folder.
 */
#include "platform/fs/windows_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

class WindowsPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.MakeFolder("Acct");
    folder_.WriteFile("Acct/SYS/SysVar.DBF", "");
    folder_.WriteFile("Acct/WS/Vfp7.exe", "");
    folder_.MakeFolder("server/data/Sys");
    // S names both a path and a share; its own path decides its folder, as "S:\\" resolving to
    // Acct shows.
    settings_ = ParseSettings("[drive S]\npath = " + root_ +
                              "\ntype = network\nshare = \\\\acctsrv\\data\n"
                              "[share \\\\acctsrv\\data]\npath = " +
                              folder_.path() + "/server/data\n");
  }

  testing::TempFolder folder_;
  std::string root_;
  Settings settings_;
};

TEST_F(WindowsPathTest, ResolvesDrivesSharesAndHostPaths) {
  struct Case {
    std::string path;
    std::string expected;  // relative to the temporary folder; "" when unresolvable
  };
  const Case cases[] = {
      {"S:\\sys\\sysvar.dbf", "Acct/SYS/SysVar.DBF"},
      {"s:/Sys/SYSVAR.dbf", "Acct/SYS/SysVar.DBF"},
      {"S:\\sys\\NewFile.Txt", "Acct/SYS/NewFile.Txt"},  // missing name keeps its case
      {"S:\\Nope\\Deeper\\x", "Acct/Nope/Deeper/x"},
      {"S:\\ws\\..\\Sys\\.\\sysvar.dbf", "Acct/SYS/SysVar.DBF"},
      {"S:\\..\\..\\etc", "Acct/etc"},  // never above the drive root
      {"S:\\", "Acct"},
      {"\\\\ACCTSRV\\Data\\sys", "server/data/Sys"},
      {"//acctsrv/data/SYS/x.dbf", "server/data/Sys/x.dbf"},
      {"Q:\\x", ""},               // drive not in the table
      {"\\\\other\\data\\x", ""},  // share not in the table
      {"\\\\acctsrv", ""},
  };
  for (const Case& c : cases) {
    std::optional<std::string> host = ToHostPath(c.path, settings_);
    if (c.expected.empty()) {
      EXPECT_FALSE(host.has_value()) << c.path << " gave " << host.value_or("");
    } else {
      EXPECT_EQ(host.value_or("<none>"), folder_.path() + "/" + c.expected) << c.path;
    }
  }
}

TEST_F(WindowsPathTest, HostPathsAndTheDefaultZDriveNameTheSameFolder) {
  std::string lower_case = folder_.path() + "/acct/sys/sysvar.dbf";
  // An absolute host path is matched element by element without regard to case. Z: followed by a
  // host path resolves the same way, though these settings list no Z drive.
  EXPECT_EQ(ToHostPath(lower_case, settings_), folder_.path() + "/Acct/SYS/SysVar.DBF");
  std::string z_form = "Z:" + folder_.path() + "/ACCT/ws/VFP7.EXE";
  EXPECT_EQ(ToHostPath(z_form, settings_), folder_.path() + "/Acct/WS/Vfp7.exe");
}

TEST_F(WindowsPathTest, RelativeAndRootedPathsStartFromTheCurrentDirectory) {
  testing::ScopedCurrentDirectory cwd(root_ + "/WS");
  EXPECT_EQ(CurrentDirectory(settings_), "S:\\WS");
  // The working folder root_/WS maps back to S:\WS. Relative names join it, and "\\Sys" keeps only
  // its drive.
  EXPECT_EQ(ToHostPath("vfp7.EXE", settings_), root_ + "/WS/Vfp7.exe");
  EXPECT_EQ(ToHostPath("..\\sys\\sysvar.dbf", settings_), root_ + "/SYS/SysVar.DBF");
  EXPECT_EQ(ToHostPath("\\Sys", settings_), root_ + "/SYS");
}

TEST_F(WindowsPathTest, WindowsFormTakesTheLongestMatchingDrive) {
  EXPECT_EQ(ToWindowsPath(root_ + "/WS", settings_), "S:\\WS");
  EXPECT_EQ(ToWindowsPath(root_, settings_), "S:\\");
  // root_ + "x" begins with root_'s characters but has no separator after them, so S does not
  // match. The path falls back to Z: with slashes turned into backslashes.
  EXPECT_EQ(
      ToWindowsPath(root_ + "x", settings_), "Z:" + [&] {
        std::string p = root_ + "x";
        for (char& c : p) c = c == '/' ? '\\' : c;
        return p;
      }());
  EXPECT_EQ(ToWindowsPath("/", settings_), "Z:\\");
  EXPECT_EQ(ToWindowsPath("/usr/lib", settings_), "Z:\\usr\\lib");

  // Settings that define Z as root_ replace the default, which leaves "/usr/lib" on no drive.
  Settings no_z = ParseSettings("[drive Z]\npath = " + root_ + "\n");
  EXPECT_EQ(ToWindowsPath("/usr/lib", no_z), "/usr/lib");  // on no drive: unchanged
}

TEST_F(WindowsPathTest, CurrentDirectoryAtADriveRootEndsInABackslash) {
  testing::ScopedCurrentDirectory cwd(root_);
  EXPECT_EQ(CurrentDirectory(settings_), "S:\\");
  testing::ScopedCurrentDirectory top("/");
  EXPECT_EQ(CurrentDirectory(settings_), "Z:\\");
}

}  // namespace
}  // namespace vexa::platform
