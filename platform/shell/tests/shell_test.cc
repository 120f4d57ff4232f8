/*
 * Tests SpecialFolders and Shortcut::Save against a throwaway home. Each test gets a private
 * platform home whose settings make drive D a network drive rooted at a temporary server folder.
 * HOME points at another temporary folder and XDG_CONFIG_HOME is removed. Results are compared
 * with ToWindowsPath of host paths, or with D: paths directly.
 */
#include "platform/shell/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/fs/windows_path.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

// Sets an environment variable for the object's life (unsets it for nullptr).
class ScopedVariable {
 public:
  // The old value is copied before setenv, because the pointer getenv returned may not survive the
  // change.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // Puts back the saved value, or unsets a variable that was unset before.
  ~ScopedVariable() { previous_ ? ::setenv(name_, previous_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.WriteSettings("[drive D]\npath = " + server_.path() + "\ntype = network\n");
    settings_ = *LoadSettings();
  }

  testing::ScopedPlatformHome home_;
  testing::TempFolder user_home_;
  testing::TempFolder server_;
  // Members are built in declaration order, so user_home_ exists before HOME points at it; in
  // reverse, the variables are restored before the folders are removed.
  ScopedVariable home_variable_{"HOME", user_home_.path().c_str()};
  // With XDG_CONFIG_HOME removed, the lookup reads ~/.config.
  ScopedVariable config_variable_{"XDG_CONFIG_HOME", nullptr};
  Settings settings_;
};

TEST_F(ShellTest, DesktopIsTheXdgDesktopFolderCreatedWhenMissing) {
  std::string desktop = SpecialFolders("Desktop", settings_);
  EXPECT_EQ(desktop, ToWindowsPath(user_home_.path() + "/Desktop", settings_));
  struct stat info;
  // The lookup made the folder, although nothing was there before.
  EXPECT_EQ(::stat((user_home_.path() + "/Desktop").c_str(), &info), 0);

  // A user-dirs.dirs in ~/.config takes precedence over ~/Desktop, and the lowercase name below
  // still matches.
  user_home_.WriteFile(".config/user-dirs.dirs",
                       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  EXPECT_EQ(SpecialFolders("desktop", settings_),
            ToWindowsPath(user_home_.path() + "/Bureau", settings_));

  testing::TempFolder config;
  config.WriteFile("user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + server_.path() + "/desk\"\n");
  // XDG_CONFIG_HOME now takes precedence over ~/.config, and a desktop under the server folder
  // maps to drive D.
  ScopedVariable xdg("XDG_CONFIG_HOME", config.path().c_str());
  EXPECT_EQ(SpecialFolders("Desktop", settings_), "D:\\desk");
  // Names other than Desktop give an empty path.
  EXPECT_EQ(SpecialFolders("Programs", settings_), "");

  // With HOME unset, the lookup throws before any configuration is read.
  ScopedVariable no_home("HOME", nullptr);
  ScopedVariable no_config("XDG_CONFIG_HOME", nullptr);
  EXPECT_THROW(SpecialFolders("Desktop", settings_), std::runtime_error);
}

TEST_F(ShellTest, SavesADesktopEntryThatStartsTheTargetInItsFolderWithItsIcon) {
  // On disk the files are vfp7.exe and Vexa.ico, while the shortcut spells them Vfp7.exe and
  // vexa.ico; the entry is expected to use the names as they are on disk.
  server_.WriteFile("App/WS/vfp7.exe", "", true);
  server_.WriteFile("App/BMP/Vexa.ico", "");
  Shortcut shortcut{SpecialFolders("Desktop", settings_) + "\\Vexa 2026.lnk",
                    "D:\\App\\WS\\Vfp7.exe",
                    "-t D:\\App\\WS\\K.fxp \"50% off\"",
                    "D:\\App\\WS\\",
                    3,
                    "D:\\App\\BMP\\vexa.ico,0"};
  shortcut.Save(settings_);
  std::string entry = user_home_.path() + "/Desktop/Vexa 2026.desktop";
  const std::string& app = server_.path() + "/App";
  // In the expected Exec line, the target is its host path and the D: argument is quoted with each
  // backslash written four times. The already quoted "50% off" keeps its quotes with % doubled.
  // Path is the start folder without its trailing backslash, and Icon drops the ",0" index.
  EXPECT_EQ(testing::ReadFile(entry),
            "[Desktop Entry]\nType=Application\nName=Vexa 2026\n"
            "Exec=" +
                app +
                "/WS/vfp7.exe -t \"D:\\\\\\\\App\\\\\\\\WS\\\\\\\\K.fxp\" \"50%% off\"\n"
                "Path=" +
                app + "/WS\nIcon=" + app +
                "/BMP/Vexa.ico\n"
                "Terminal=false\nX-Vexa-WindowStyle=3\n");
  struct stat info;
  ASSERT_EQ(::stat(entry.c_str(), &info), 0);
  // The entry must be executable by its owner.
  EXPECT_TRUE(info.st_mode & S_IXUSR);

  // Saved again under the same name it replaces the entry; an empty name gives ".desktop".
  shortcut.arguments = "-t";
  shortcut.Save(settings_);
  // Only the arguments changed, so the rewritten Exec line ends right after -t.
  EXPECT_NE(testing::ReadFile(entry).find("/WS/vfp7.exe -t\n"), std::string::npos);
  shortcut.path = SpecialFolders("Desktop", settings_) + "\\.lnk";
  shortcut.Save(settings_);
  EXPECT_NE(testing::ReadFile(user_home_.path() + "/Desktop/.desktop").find("Name=\n"),
            std::string::npos);
}

TEST_F(ShellTest, ASaveIntoAnUnknownOrMissingFolderFailsNamingTheShortcut) {
  // Q: is a drive the settings do not map, and the second folder does not exist; both must fail
  // with the same message naming the shortcut path.
  for (const char* path : {"Q:\\Vexa.lnk", "D:\\no such folder\\Vexa.lnk"}) {
    try {
      Shortcut shortcut;
      shortcut.path = path;
      shortcut.Save(settings_);
      // Reaching this line means Save did not throw.
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), "Unable to save shortcut \"" + std::string(path) + "\".");
    }
  }
}

}  // namespace
}  // namespace vexa::platform
