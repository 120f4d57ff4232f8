/*
 * Tests the hive's text form and its name comparison. A tree formatted, parsed and formatted again
 * must give identical text. Malformed text must make ParseHive throw std::runtime_error.
 * NamesEqual must fold case for Latin and Vietnamese letters only.
 */
#include "hive.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexa::platform::registry_internal {
namespace {

TEST(HiveTest, FileFormRoundTripsNamesWithAnyCharacter) {
  HiveKey root;
  // Percent signs, tabs and non-ASCII letters in names exercise the escaping in the text form.
  HiveKey& key = CreateKey(root, {u"Soft%ware", u"A\tB", u"Vi\u1EC7t"});
  key.values.push_back({u"", 1, std::string("x\0y\0", 4)});
  key.values.push_back({u"line\r\nbreak\\and \"quote\"", 4, std::string("\x01\x00\x00\x80", 4)});
  root.values.push_back({u"top", 3, ""});
  std::string text = FormatHive(root);
  HiveKey parsed = ParseHive(text);
  // The round trip is exact: formatting the parsed tree reproduces the text byte for byte.
  EXPECT_EQ(FormatHive(parsed), text);
  // Every component is spelled in a different case, so this lookup shows that FindKey compares
  // names without case.
  HiveKey* found = FindKey(parsed, {u"SOFT%WARE", u"a\tb", u"VI\u1EC6T"});
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->values.size(), 2u);
  EXPECT_EQ(found->values[1].name, u"line\r\nbreak\\and \"quote\"");
  EXPECT_EQ(found->values[1].data, std::string("\x01\x00\x00\x80", 4));
}

TEST(HiveTest, MalformedFilesAreRefused) {
  const char* bad[] = {
      "NOT-A-HIVE\n",
      "VEXA-HIVE 1\nvalue\tv\t1\t00\n",                           // value before any key
      "VEXA-HIVE 1\nkey\tK\nvalue\tv\t1\t0g\n",                   // bad hex
      "VEXA-HIVE 1\nkey\tK\nvalue\tv\tone\t00\n",                 // bad type
      "VEXA-HIVE 1\nkey\tK\\\\L\n",                               // empty key name
      "VEXA-HIVE 1\nkey\tK%2\n",                                  // cut escape
      "VEXA-HIVE 1\nkey\tK\nvalue\tv\t1\t00\nvalue\tV\t1\t00\n",  // duplicate value
      "VEXA-HIVE 1\nkey\tK",                                      // cut-off last line
  };
  for (const char* text : bad) EXPECT_THROW(ParseHive(text), std::runtime_error) << text;
  // Empty text is not treated as malformed.
  EXPECT_NO_THROW(ParseHive(""));
}

TEST(HiveTest, NamesCompareWithoutCaseOfLatinAndVietnameseLetters) {
  EXPECT_TRUE(NamesEqual(u"Software", u"SOFTWARE"));
  EXPECT_TRUE(NamesEqual(u"\u00E9t\u00E9", u"\u00C9T\u00C9"));
  EXPECT_TRUE(NamesEqual(u"\u0111\u01A1\u1EC7", u"\u0110\u01A0\u1EC6"));
  EXPECT_FALSE(NamesEqual(u"a", u"b"));
  // These two signs sit 0x20 apart, like the case pairs in this block, but they are not letters
  // and must not fold.
  EXPECT_FALSE(NamesEqual(u"\u00F7", u"\u00D7"));  // division and multiplication signs
  EXPECT_FALSE(NamesEqual(u"ab", u"a"));
}

}  // namespace
}  // namespace vexa::platform::registry_internal
