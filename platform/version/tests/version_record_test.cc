/*
 * Embeds a record in the test binary itself and reads it back, then checks that a file holding
 * only a bare marker, or no file at all, gives nothing.
 */
#include "platform/version/version_record.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

// An empty self_register string leaves an OLESelfRegister entry with an empty value.
VEXA_VERSION_RECORD("Runtime", "TestEdition", "Test.fxp", "1.2.3.4", "");

namespace vexa::platform {
namespace {

TEST(VersionRecord, IsReadFromTheFileThatEmbedsIt) {
  std::optional<VersionRecord> record = ReadVersionRecord("/proc/self/exe");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Get("ProductName"), "Runtime");
  EXPECT_EQ(record->Get("InternalName"), "TestEdition");
  EXPECT_EQ(record->Get("OriginalFilename"), "Test.fxp");
  EXPECT_EQ(record->Get("FileVersion"), "1.2.3.4");
  EXPECT_EQ(record->Get("ProductVersion"), "1.2.3.4");
  EXPECT_EQ(record->Get("OLESelfRegister"), "");
  EXPECT_EQ(record->entries.size(), 6u);
}

TEST(VersionRecord, FilesWithoutOneGiveNothing) {
  testing::TempFolder folder;
  // The marker lacks the null character and ProductName= that the reader requires.
  EXPECT_FALSE(ReadVersionRecord(folder.WriteFile("plain.txt", "VEXA-VERSION-RECORD")).has_value());
  EXPECT_FALSE(ReadVersionRecord(folder.path() + "/missing").has_value());
}

}  // namespace
}  // namespace vexa::platform
