/*
 * Tests the public Reg* functions, each test in its own platform home. It covers case-insensitive
 * paths that keep their first spelling and the status codes for missing keys, values and handles.
 * It also checks path and argument rules, ANSI sizes set against UTF-16 storage, and the code page
 * setting. Deletion rules, handles that outlive their key, the classes root and how a malformed
 * hive file is reported are covered as well.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Writes a REG_SZ through the A functions, the way the runtime's Registry class does.
  static LONG SetString(HKEY root, const char* path, const char* name, const std::string& text) {
    // The key is created or opened, and the text is written with its terminating NUL, hence `size
    // + 1`.
    HKEY key = 0;
    LONG status = RegCreateKeyA(root, path, &key);
    if (status != kErrorSuccess) return status;
    status = RegSetValueExA(key, name, 0, kRegSz, reinterpret_cast<const uint8_t*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return status;
  }

  // Reads a value through the A functions: its status, type and bytes.
  struct Read {
    LONG status = -1;
    DWORD type = 0;
    std::string data;
  };
  // Uses the two-call pattern. The first call passes null data to learn the type and size, and the
  // second fills a buffer of that size.
  static Read Query(HKEY root, const char* path, const char* name) {
    Read read;
    HKEY key = 0;
    read.status = RegOpenKeyA(root, path, &key);
    if (read.status != kErrorSuccess) return read;
    DWORD size = 0;
    read.status = RegQueryValueExA(key, name, nullptr, &read.type, nullptr, &size);
    if (read.status == kErrorSuccess) {
      read.data.assign(size, ' ');
      read.status = RegQueryValueExA(key, name, nullptr, nullptr,
                                     reinterpret_cast<uint8_t*>(read.data.data()), &size);
    }
    RegCloseKey(key);
    return read;
  }

  // The hive files live under `home_.path()` in its registry folder.
  testing::ScopedPlatformHome home_;
};

TEST_F(RegistryTest, WritesAndReadsTypedValues) {
  ASSERT_EQ(SetString(kHkeyLocalMachine, "software\\Vexa\\Accounting\\10.0", "Language", "V"),
            kErrorSuccess);
  // Every path component and the value name differ in case from how they were written.
  Read read = Query(kHkeyLocalMachine, "SOFTWARE\\VEXA\\accounting\\10.0", "LANGUAGE");
  EXPECT_EQ(read.status, kErrorSuccess);
  EXPECT_EQ(read.type, kRegSz);
  // A REG_SZ read through the A functions includes its NUL.
  EXPECT_EQ(read.data, std::string("V\0", 2));

  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(kHkeyLocalMachine, "software\\vexa\\accounting\\10.0", &key), 0);
  int32_t number = -1;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, kRegDword, reinterpret_cast<uint8_t*>(&number), 4),
            kErrorSuccess);
  ASSERT_EQ(RegCloseKey(key), kErrorSuccess);
  read = Query(kHkeyLocalMachine, "software\\vexa\\accounting\\10.0", "count");
  EXPECT_EQ(read.type, kRegDword);
  // The DWORD -1 reads back as four 0xFF bytes.
  EXPECT_EQ(read.data, std::string("\xFF\xFF\xFF\xFF", 4));
}

TEST_F(RegistryTest, KeysKeepTheSpellingTheyWereCreatedWith) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "Software\\MixedCase", &key), kErrorSuccess);
  RegCloseKey(key);
  // Creating the same path in other case reuses the existing keys and adds only Child.
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "SOFTWARE\\MIXEDCASE\\Child", &key), kErrorSuccess);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyA(kHkeyCurrentUser, "software", &key), kErrorSuccess);
  char16_t name[256];
  ASSERT_EQ(RegEnumKeyW(key, 0, name, 256), kErrorSuccess);
  EXPECT_EQ(std::u16string(name), u"MixedCase");
  // Software has exactly one child, kept as "MixedCase".
  EXPECT_EQ(RegEnumKeyW(key, 1, name, 256), kErrorNoMoreItems);
  RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreReportedApart) {
  ASSERT_EQ(SetString(kHkeyCurrentUser, "Software\\A", "x", "1"), kErrorSuccess);
  EXPECT_EQ(Query(kHkeyCurrentUser, "Software\\B", "x").status, kErrorFileNotFound);
  EXPECT_EQ(Query(kHkeyCurrentUser, "Software\\A", "y").status, kErrorFileNotFound);
  // The empty name is the default value, which was never set.
  EXPECT_EQ(Query(kHkeyCurrentUser, "Software\\A", "").status, kErrorFileNotFound);
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyA(kHkeyCurrentUser, "Software\\B", &key), kErrorFileNotFound);
  // Issued handles are multiples of 4 starting at 0x100, so the odd value 0x12345 is never a
  // handle.
  EXPECT_EQ(RegOpenKeyA(0x12345, "x", &key), kErrorInvalidHandle);
  EXPECT_EQ(RegCloseKey(0x12345), kErrorInvalidHandle);
}

TEST_F(RegistryTest, EmptyPathOpensTheRootItself) {
  HKEY key = 0;
  for (HKEY root : {kHkeyClassesRoot, kHkeyCurrentUser, kHkeyLocalMachine, kHkeyUsers,
                    kHkeyPerformanceData, kHkeyCurrentConfig, kHkeyDynData}) {
    EXPECT_EQ(RegOpenKeyA(root, "", &key), kErrorSuccess);
    // An empty path returns the root handle itself, and closing a root succeeds.
    EXPECT_EQ(key, root);
    EXPECT_EQ(RegCloseKey(key), kErrorSuccess);
  }
  EXPECT_EQ(RegCreateKeyA(kHkeyPerformanceData, "x", &key), kErrorAccessDenied);
}

TEST_F(RegistryTest, MalformedPathsAreRefused) {
  HKEY key = 0;
  // A leading backslash leaves an empty first component.
  EXPECT_EQ(RegCreateKeyA(kHkeyCurrentUser, "\\Software", &key), kErrorBadPathname);
  EXPECT_EQ(RegCreateKeyA(kHkeyCurrentUser, "a\\\\b", &key), kErrorBadPathname);
  // 256 characters is one more than the 255 allowed for a component.
  EXPECT_EQ(RegCreateKeyA(kHkeyCurrentUser, std::string(256, 'k').c_str(), &key),
            kErrorInvalidParameter);
  // A single trailing backslash is dropped, so this creates "Software\\Trailing".
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "Software\\Trailing\\", &key), kErrorSuccess);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(kHkeyCurrentUser, "software\\trailing", &key), kErrorSuccess);
  RegCloseKey(key);
}

TEST_F(RegistryTest, StringSizesCountAnsiBytesButAreStoredAsUtf16) {
  // "abc" and its null: 4 bytes through the A functions, 8 through the W functions.
  ASSERT_EQ(SetString(kHkeyCurrentUser, "T", "s", "abc"), kErrorSuccess);
  EXPECT_EQ(Query(kHkeyCurrentUser, "T", "s").data, std::string("abc\0", 4));
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyW(kHkeyCurrentUser, u"T", &key), kErrorSuccess);
  DWORD size = 0, type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), kErrorSuccess);
  // 8 is the four UTF-16 units of "abc" and its NUL.
  EXPECT_EQ(size, 8u);
  char16_t small[2];
  // A 4-byte buffer is too small, so the call fails but still reports the 8 bytes needed.
  DWORD small_size = sizeof small;
  EXPECT_EQ(
      RegQueryValueExW(key, u"s", nullptr, nullptr, reinterpret_cast<uint8_t*>(small), &small_size),
      kErrorMoreData);
  EXPECT_EQ(small_size, 8u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, TextPassesThroughTheAnsiCodePage) {
  // U+0103 is in code page 1258 (byte E3) but not in 1252.
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyW(kHkeyCurrentUser, u"Text", &key), kErrorSuccess);
  const char16_t text[] = u"\u0103\u00E3";
  ASSERT_EQ(
      RegSetValueExW(key, u"v", 0, kRegSz, reinterpret_cast<const uint8_t*>(text), sizeof text),
      kErrorSuccess);
  RegCloseKey(key);
  // Without a code page setting, U+0103 reads back as "?" and U+00E3 as byte E3.
  EXPECT_EQ(Query(kHkeyCurrentUser, "Text", "v").data, std::string("?\xE3\0", 3));
  home_.WriteSettings("[locale]\ncodepage = 1258\n");
  // Under 1258 it is the other way round: U+00E3 has no byte and becomes "?".
  EXPECT_EQ(Query(kHkeyCurrentUser, "Text", "v").data, std::string("\xE3?\0", 3));
  // TCVN3 bytes carried as the characters of the same code survive 1252.
  home_.WriteSettings("[locale]\ncodepage = 1252\n");
  std::string tcvn3 = "Vi\xD6t Nam \xB8\xA1";
  ASSERT_EQ(SetString(kHkeyCurrentUser, "Text", "t", tcvn3), kErrorSuccess);
  // Bytes written and read through the A functions under one code page come back unchanged.
  EXPECT_EQ(Query(kHkeyCurrentUser, "Text", "t").data, tcvn3 + '\0');
}

TEST_F(RegistryTest, KeyWithSubkeysIsNotDeleted) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "Software\\Test\\Products", &key), kErrorSuccess);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyA(kHkeyCurrentUser, "Software", &key), kErrorSuccess);
  // Products still lies below Test, so a plain delete is refused. Deleting the child first lets
  // "test", in other case, go.
  EXPECT_EQ(RegDeleteKeyA(key, "Test"), kErrorAccessDenied);
  EXPECT_EQ(RegDeleteKeyA(key, "Test\\Products"), kErrorSuccess);
  EXPECT_EQ(RegDeleteKeyA(key, "test"), kErrorSuccess);
  EXPECT_EQ(RegDeleteKeyA(key, "Test"), kErrorFileNotFound);
  RegCloseKey(key);
  // A root itself can never be deleted.
  EXPECT_EQ(RegDeleteKeyA(kHkeyCurrentUser, ""), kErrorAccessDenied);
}

TEST_F(RegistryTest, TreeDeletionAndValueDeletion) {
  ASSERT_EQ(SetString(kHkeyCurrentUser, "Tree\\a\\b", "v", "1"), kErrorSuccess);
  ASSERT_EQ(SetString(kHkeyCurrentUser, "Tree", "w", "2"), kErrorSuccess);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(kHkeyCurrentUser, "Tree", &key), kErrorSuccess);
  // Value names match without case, so "W" removes "w" and a second attempt finds nothing.
  EXPECT_EQ(RegDeleteValueA(key, "W"), kErrorSuccess);
  EXPECT_EQ(RegDeleteValueA(key, "w"), kErrorFileNotFound);
  // The tree delete removes a and a\b but keeps Tree.
  EXPECT_EQ(RegDeleteTreeW(key, u"A"), kErrorSuccess);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(kHkeyCurrentUser, "Tree\\a", &key), kErrorFileNotFound);
  EXPECT_EQ(RegOpenKeyA(kHkeyCurrentUser, "Tree", &key), kErrorSuccess);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandleOfADeletedKeySaysSo) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "Gone", &key), kErrorSuccess);
  ASSERT_EQ(RegDeleteKeyA(kHkeyCurrentUser, "Gone"), kErrorSuccess);
  uint8_t byte = 1;
  // The handle outlives its key. Writing a value, creating a sub-key and opening one through it
  // all give kErrorKeyDeleted.
  EXPECT_EQ(RegSetValueExA(key, "v", 0, kRegBinary, &byte, 1), kErrorKeyDeleted);
  HKEY sub = 0;
  EXPECT_EQ(RegCreateKeyA(key, "sub", &sub), kErrorKeyDeleted);
  EXPECT_EQ(RegOpenKeyA(key, "sub", &sub), kErrorKeyDeleted);
  // The handle's table entry is still there, so closing it succeeds.
  EXPECT_EQ(RegCloseKey(key), kErrorSuccess);
}

TEST_F(RegistryTest, ClassesRootIsTheClassesKeyOfTheMachine) {
  ASSERT_EQ(SetString(kHkeyClassesRoot, "Vexa.Test\\CLSID", "", "{1}"), kErrorSuccess);
  // The classes root reads and writes Software\Classes of the machine hive. The empty name is the
  // default value.
  EXPECT_EQ(Query(kHkeyLocalMachine, "Software\\Classes\\Vexa.Test\\CLSID", "").data,
            std::string("{1}\0", 4));
}

TEST_F(RegistryTest, ArgumentsThatCannotBeUsedAreRefused) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(kHkeyCurrentUser, "Args", &key), kErrorSuccess);
  DWORD reserved = 0, size = 0;
  uint8_t buffer[4];
  // A null result pointer is refused.
  EXPECT_EQ(RegCreateKeyA(key, "x", nullptr), kErrorInvalidParameter);
  // A non-null reserved pointer is refused.
  EXPECT_EQ(RegQueryValueExA(key, "", &reserved, nullptr, nullptr, &size), kErrorInvalidParameter);
  // A data buffer without a size is refused.
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, buffer, nullptr), kErrorInvalidParameter);
  // A nonzero reserved value is refused.
  EXPECT_EQ(RegSetValueExA(key, "", 1, kRegSz, buffer, 1), kErrorInvalidParameter);
  // Null data with a nonzero size is refused.
  EXPECT_EQ(RegSetValueExA(key, "", 0, kRegSz, nullptr, 1), kErrorInvalidParameter);
  EXPECT_EQ(RegDeleteKeyA(key, nullptr), kErrorInvalidParameter);
  RegCloseKey(key);
}

TEST_F(RegistryTest, MalformedHiveFileIsReportedNotTrusted) {
  ASSERT_EQ(SetString(kHkeyCurrentUser, "K", "v", "1"), kErrorSuccess);
  std::string hive = home_.path() + "/registry/HKEY_CURRENT_USER.hive";
  testing::TempFolder unused;
  {
    FILE* file = std::fopen(hive.c_str(), "w");
    std::fputs("VEXA-HIVE 1\nkey\tK\nvalue\tv\t1\t3\n", file);  // odd hex digit count
    std::fclose(file);
  }
  // A hive that fails to parse is reported as kErrorBadDb.
  EXPECT_EQ(Query(kHkeyCurrentUser, "K", "v").status, kErrorBadDb);
  EXPECT_EQ(SetString(kHkeyCurrentUser, "K", "w", "2"), kErrorBadDb);
  // The failed write left the malformed file exactly as it was, rather than replacing it.
  EXPECT_EQ(testing::ReadFile(hive), "VEXA-HIVE 1\nkey\tK\nvalue\tv\t1\t3\n");  // untouched
}

}  // namespace
}  // namespace vexa::platform
