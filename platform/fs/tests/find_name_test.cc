/*
 * Checks FindNameInFolder, which finds an entry in a folder whose name matches the one asked for
 * without regard to case. The folder holds three spellings of one file name, a folder and a
 * dangling symbolic link. An exact spelling returns itself, and otherwise the first match in byte
 * order is returned. A name with no match, or a missing folder, gives nullopt.
 */
#include "platform/fs/find_name.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

TEST(FindName, TheSpellingGivenWinsThenTheFirstOtherCaseInByteOrder) {
  testing::TempFolder folder;
  folder.WriteFile("SysVar.DBF", "");
  folder.WriteFile("sysvar.dbf", "");
  folder.WriteFile("SYSVAR.dbf", "");
  folder.MakeFolder("Data");
  // The link target is never created, so this entry is a dangling link.
  std::filesystem::create_symlink("missing-target", folder.path() + "/Link");

  struct Case {
    const char* name;
    std::optional<std::string> found;
  } cases[] = {
      {"sysvar.dbf", "sysvar.dbf"},  // as spelled
      {"SysVar.DBF", "SysVar.DBF"},
      {"Sysvar.Dbf", "SYSVAR.dbf"},  // 'Y' < 'y' < ...: the first in byte order
      {"DATA", "Data"},              // folders too
      {"link", "Link"},              // and links, even dangling ones
      {"sysvar", std::nullopt},
      {"sysvar.dbf.bak", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNameInFolder(folder.path(), c.name), c.found) << c.name;
  // A folder that does not exist gives nullopt rather than an error.
  EXPECT_EQ(FindNameInFolder(folder.path() + "/none", "x"), std::nullopt);
}

}  // namespace
}  // namespace vexa::platform
