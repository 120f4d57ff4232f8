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
    HKEY key = 0;
    LONG status = RegCreateKeyA(root, path, &key);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const uint8_t*>(text.c_str()),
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
  static Read Query(HKEY root, const char* path, const char* name) {
    Read read;
    HKEY key = 0;
    read.status = RegOpenKeyA(root, path, &key);
    if (read.status != ERROR_SUCCESS) return read;
    DWORD size = 0;
    read.status = RegQueryValueExA(key, name, nullptr, &read.type, nullptr, &size);
    if (read.status == ERROR_SUCCESS) {
      read.data.assign(size, ' ');
      read.status = RegQueryValueExA(key, name, nullptr, nullptr,
                                     reinterpret_cast<uint8_t*>(read.data.data()), &size);
    }
    RegCloseKey(key);
    return read;
  }

  testing::ScopedPlatformHome home_;
};

TEST_F(RegistryTest, WritesAndReadsTypedValues) {
  ASSERT_EQ(SetString(HKEY_LOCAL_MACHINE, "software\\Vexa\\Accounting\\10.0", "Language", "V"),
            ERROR_SUCCESS);
  Read read = Query(HKEY_LOCAL_MACHINE, "SOFTWARE\\VEXA\\accounting\\10.0", "LANGUAGE");
  EXPECT_EQ(read.status, ERROR_SUCCESS);
  EXPECT_EQ(read.type, REG_SZ);
  EXPECT_EQ(read.data, std::string("V\0", 2));

  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "software\\vexa\\accounting\\10.0", &key), 0);
  int32_t number = -1;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<uint8_t*>(&number), 4),
            ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  read = Query(HKEY_LOCAL_MACHINE, "software\\vexa\\accounting\\10.0", "count");
  EXPECT_EQ(read.type, REG_DWORD);
  EXPECT_EQ(read.data, std::string("\xFF\xFF\xFF\xFF", 4));
}

TEST_F(RegistryTest, KeysKeepTheSpellingTheyWereCreatedWith) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\MixedCase", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "SOFTWARE\\MIXEDCASE\\Child", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "software", &key), ERROR_SUCCESS);
  char16_t name[256];
  ASSERT_EQ(RegEnumKeyW(key, 0, name, 256), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"MixedCase");
  EXPECT_EQ(RegEnumKeyW(key, 1, name, 256), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreReportedApart) {
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "Software\\A", "x", "1"), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\B", "x").status, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\A", "y").status, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\A", "").status, ERROR_FILE_NOT_FOUND);
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\B", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyA(0x12345, "x", &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(0x12345), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, EmptyPathOpensTheRootItself) {
  HKEY key = 0;
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                    HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
    EXPECT_EQ(RegOpenKeyA(root, "", &key), ERROR_SUCCESS);
    EXPECT_EQ(key, root);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  }
  EXPECT_EQ(RegCreateKeyA(HKEY_PERFORMANCE_DATA, "x", &key), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, MalformedPathsAreRefused) {
  HKEY key = 0;
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "\\Software", &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "a\\\\b", &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, std::string(256, 'k').c_str(), &key),
            ERROR_INVALID_PARAMETER);
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Trailing\\", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "software\\trailing", &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, StringSizesCountAnsiBytesButAreStoredAsUtf16) {
  // "abc" and its null: 4 bytes through the A functions, 8 through the W functions.
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "T", "s", "abc"), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "T", "s").data, std::string("abc\0", 4));
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, u"T", &key), ERROR_SUCCESS);
  DWORD size = 0, type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 8u);
  char16_t small[2];
  DWORD small_size = sizeof small;
  EXPECT_EQ(
      RegQueryValueExW(key, u"s", nullptr, nullptr, reinterpret_cast<uint8_t*>(small), &small_size),
      ERROR_MORE_DATA);
  EXPECT_EQ(small_size, 8u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, TextPassesThroughTheAnsiCodePage) {
  // U+0103 is in code page 1258 (byte E3) but not in 1252.
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, u"Text", &key), ERROR_SUCCESS);
  const char16_t text[] = u"\u0103\u00E3";
  ASSERT_EQ(
      RegSetValueExW(key, u"v", 0, REG_SZ, reinterpret_cast<const uint8_t*>(text), sizeof text),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Text", "v").data, std::string("?\xE3\0", 3));
  home_.WriteSettings("[locale]\ncodepage = 1258\n");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Text", "v").data, std::string("\xE3?\0", 3));
  // TCVN3 bytes carried as the characters of the same code survive 1252.
  home_.WriteSettings("[locale]\ncodepage = 1252\n");
  std::string tcvn3 = "Vi\xD6t Nam \xB8\xA1";
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "Text", "t", tcvn3), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Text", "t").data, tcvn3 + '\0');
}

TEST_F(RegistryTest, KeyWithSubkeysIsNotDeleted) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Test\\Products", &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Test"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "Test\\Products"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "test"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Test"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, TreeDeletionAndValueDeletion) {
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "Tree\\a\\b", "v", "1"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "Tree", "w", "2"), ERROR_SUCCESS);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Tree", &key), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "W"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "w"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteTreeW(key, u"A"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Tree\\a", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Tree", &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandleOfADeletedKeySaysSo) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Gone", &key), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Gone"), ERROR_SUCCESS);
  uint8_t byte = 1;
  EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, &byte, 1), ERROR_KEY_DELETED);
  HKEY sub = 0;
  EXPECT_EQ(RegCreateKeyA(key, "sub", &sub), ERROR_KEY_DELETED);
  EXPECT_EQ(RegOpenKeyA(key, "sub", &sub), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ClassesRootIsTheClassesKeyOfTheMachine) {
  ASSERT_EQ(SetString(HKEY_CLASSES_ROOT, "Vexa.Test\\CLSID", "", "{1}"), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, "Software\\Classes\\Vexa.Test\\CLSID", "").data,
            std::string("{1}\0", 4));
}

TEST_F(RegistryTest, ArgumentsThatCannotBeUsedAreRefused) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Args", &key), ERROR_SUCCESS);
  DWORD reserved = 0, size = 0;
  uint8_t buffer[4];
  EXPECT_EQ(RegCreateKeyA(key, "x", nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "", 1, REG_SZ, buffer, 1), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "", 0, REG_SZ, nullptr, 1), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyA(key, nullptr), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(RegistryTest, MalformedHiveFileIsReportedNotTrusted) {
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "K", "v", "1"), ERROR_SUCCESS);
  std::string hive = home_.path() + "/registry/HKEY_CURRENT_USER.hive";
  testing::TempFolder unused;
  {
    FILE* file = std::fopen(hive.c_str(), "w");
    std::fputs("VEXA-HIVE 1\nkey\tK\nvalue\tv\t1\t3\n", file);  // odd hex digit count
    std::fclose(file);
  }
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "K", "v").status, ERROR_BADDB);
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "K", "w", "2"), ERROR_BADDB);
  EXPECT_EQ(testing::ReadFile(hive), "VEXA-HIVE 1\nkey\tK\nvalue\tv\t1\t3\n");  // untouched
}

}  // namespace
}  // namespace vexa::platform
