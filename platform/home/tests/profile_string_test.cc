/*
 * Tests GetPrivateProfileString against a file with junk, comments, quotes, repeated keys and a
 * repeated section. The fixture's Read fills the buffer with '#' beforehand, so its result shows
 * both the copied value and whether the bytes after the NUL were left untouched.
 */
#include "platform/home/profile_string.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

class ProfileStringTest : public ::testing::Test {
 protected:
  // The value read with a buffer of `size` bytes pre-filled with '#'; the bytes behind the
  // terminating NUL are appended after a '|'.
  std::string Read(const std::string& section, const std::string& key, uint32_t size = 64) {
    std::string buffer(size, '#');
    uint32_t count = GetPrivateProfileString(section, key, "dflt", buffer.data(), size, path_);
    EXPECT_EQ(buffer[count], '\0');
    // For example, size 4 and the value "m" give "m|##": one character, the NUL, then two '#' that
    // must be unchanged.
    return buffer.substr(0, count) + "|" + buffer.substr(count + 1);
  }

  testing::TempFolder folder_;
  std::string path_ = folder_.path() + "/Setting.ini";
};

TEST_F(ProfileStringTest, FindsValuesAsTheProfileCallDoes) {
  folder_.WriteFile("Setting.ini",
                    "junk before any section\r\n"
                    "[Common]\r\n"
                    "  DefaultDriveMap =  m  \r\n"
                    "; Quoted = no\r\n"
                    "Quoted=\"  two words \"\r\n"
                    "Single='x'\r\n"
                    "Half=\"open\r\n"
                    "a line without equals\r\n"
                    "Empty=\r\n"
                    "defaultdrivemap = second\r\n"
                    "[ install component text ]\n"
                    "Com1=Ke toan\n"
                    "[Common]\n"
                    "Later=not read\n");
  // Names match in any case, blanks around the value are dropped, and the later defaultdrivemap
  // line is never reached.
  EXPECT_EQ(Read("common", "DEFAULTDRIVEMAP", 4), "m|##");
  // Blanks inside the quotes are kept once the quotes are stripped.
  EXPECT_EQ(Read("Common", "Quoted", 16), "  two words |###");
  EXPECT_EQ(Read("Common", "Single", 4), "x|##");
  // A single unmatched quote stays part of the value.
  EXPECT_EQ(Read("Common", "Half", 8), "\"open|##");
  EXPECT_EQ(Read("Common", "Empty", 4), "|###");
  // Blanks inside the brackets of the header are trimmed, so the section matches.
  EXPECT_EQ(Read("Install Component Text", "com1", 12), "Ke toan|####");
  // Missing keys, sections and the second section of the same name give the default.
  EXPECT_EQ(Read("Common", "; Quoted", 6), "dflt|#");
  EXPECT_EQ(Read("Common", "Later", 6), "dflt|#");
  EXPECT_EQ(Read("Other", "Com1", 6), "dflt|#");
}

TEST_F(ProfileStringTest, CutsLongValuesToTheBufferAndReadsAMissingFileAsEmpty) {
  folder_.WriteFile("Setting.ini", "[s]\nk=" + std::string(300, 'v') + "\n");
  std::string buffer(255, ' ');
  // With a 255-byte buffer, 254 characters are copied, followed by the NUL.
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer.data(), 255, path_), 254u);
  EXPECT_EQ(buffer, std::string(254, 'v') + '\0');

  buffer.assign(8, ' ');
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer.data(), 8, folder_.path() + "/none.ini"),
            0u);
  // A missing file with an empty default writes only the NUL and leaves the other seven bytes
  // alone.
  EXPECT_EQ(buffer, std::string("\0       ", 8));
}

}  // namespace
}  // namespace vexa::platform
