// The registry script reader on its own: forms, lines, data and the lines it refuses.
#include "reg_script.h"

#include <gtest/gtest.h>

#include "platform/codepage/utf.h"
#include "platform/testing/temp_folder.h"

namespace vexa::tools {
namespace {

using platform::Utf16LeBytes;

// Fixture for the script reader tests. home_ is a member, so each test's private platform home
// exists before any Parse call and lasts until the test ends.
class RegScriptTest : public ::testing::Test {
 protected:
  // Parses `text`, which must be a script, with the code page of the private home (1252).
  RegScript Parse(std::string_view bytes) {
    // When the bytes are not accepted as a script, the failure is recorded without stopping the
    // test, and an empty RegScript is returned instead. The test then fails on its own size checks
    // rather than on value().
    std::optional<RegScript> script = ParseRegScript(bytes);
    EXPECT_TRUE(script.has_value());
    return script.value_or(RegScript{});
  }

  testing::ScopedPlatformHome home_;
};

// Each case is checked only for whether ParseRegScript accepts it. Blank lines may come before the
// header, and so may a UTF-8 mark or a UTF-16LE mark FF FE. Refused are: a lowercase header, a
// shorter version number, text with no header, empty input and input that holds only blanks.
TEST_F(RegScriptTest, KnowsTheScriptFormsByTheirFirstLine) {
  const std::string version5 = "Windows Registry Editor Version 5.00\r\n[HKCU\\A]\r\n";
  struct Case {
    std::string bytes;
    bool is_script;
  } cases[] = {
      {"REGEDIT4\n[HKCU\\A]\n", true},
      {"\r\n\r\nREGEDIT4\r\n", true},  // blank lines before the header
      {version5, true},
      {"\xEF\xBB\xBF" + version5, true},  // UTF-8 byte order mark
      {"\xFF\xFE" + Utf16LeBytes(platform::Utf8ToUtf16(version5)), true},
      {"regedit4\n", false},  // the header is matched exactly
      {"Windows Registry Editor Version 5.0\n", false},
      {"[HKCU\\A]\n\"a\"=\"b\"\n", false},
      {"", false},
      {"\n \n", false},
  };
  for (const Case& c : cases) {
    // Streaming c.bytes names the failing case in the message; for the UTF-16 case that output
    // holds NUL bytes.
    EXPECT_EQ(ParseRegScript(c.bytes).has_value(), c.is_script) << c.bytes;
  }
}

TEST_F(RegScriptTest, ReadsKeyLinesWithEveryRootName) {
  RegScript script = Parse(
      "REGEDIT4\n"
      "[HKEY_CLASSES_ROOT\\CLSID]\n"
      "[hkcu\\Software\\Vexa\\]\n"
      "[HKLM]\n"
      "[-HKEY_USERS\\.DEFAULT\\Old]\n"
      "[HKCC\\x]\n"
      "[hkey_dyn_data\\y]\n");
  // One operation per key line. Root names match in any case, in either the long form
  // (HKEY_CLASSES_ROOT) or the short form (HKCU).
  ASSERT_EQ(script.operations.size(), 6u);
  EXPECT_TRUE(script.bad_lines.empty());
  struct Expected {
    RegOperation::Kind kind;
    platform::HKEY root;
    std::u16string path;
  } expected[] = {
      {RegOperation::kOpenKey, platform::kHkeyClassesRoot, u"CLSID"},
      {RegOperation::kOpenKey, platform::kHkeyCurrentUser, u"Software\\Vexa\\"},
      {RegOperation::kOpenKey, platform::kHkeyLocalMachine, u""},
      {RegOperation::kDeleteKey, platform::kHkeyUsers, u".DEFAULT\\Old"},
      {RegOperation::kOpenKey, platform::kHkeyCurrentConfig, u"x"},
      {RegOperation::kOpenKey, platform::kHkeyDynData, u"y"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const RegOperation& op = script.operations[i];
    EXPECT_EQ(op.kind, expected[i].kind) << i;
    EXPECT_EQ(op.root, expected[i].root) << i;
    EXPECT_EQ(op.path, expected[i].path) << i;
    EXPECT_EQ(op.line, int(i) + 2);
  }
}

TEST_F(RegScriptTest, ReadsEveryKindOfValueLine) {
  RegScript script = Parse(
      "REGEDIT4\n"
      "[HKCU\\A]\n"
      "\"Path\"=\"C:\\\\Vfp \\\"7\\\"\"\n"
      "@=\"default\"\n"
      "\"Count\" = dword:0000001f\n"
      "\"Blob\"=hex:01, 02 ,ff\n"
      "\"Typed\"=hex(b):01,00,00,00,00,00,00,00\n"
      "\"Empty\"=hex:\n"
      "\"Gone\"=-\n");
  EXPECT_TRUE(script.bad_lines.empty());
  // Eight operations: the key line, then the seven value lines.
  ASSERT_EQ(script.operations.size(), 8u);
  const auto& ops = script.operations;
  EXPECT_EQ(ops[1].name, u"Path");
  EXPECT_EQ(ops[1].type, platform::kRegSz);
  EXPECT_EQ(ops[1].data, Utf16LeBytes(std::u16string(u"C:\\Vfp \"7\"\0", 11)));
  // @ names the default value, which is held with an empty name.
  EXPECT_EQ(ops[2].name, u"");
  EXPECT_EQ(ops[2].data, Utf16LeBytes(std::u16string(u"default\0", 8)));
  EXPECT_EQ(ops[3].type, platform::kRegDword);
  // dword digits are hex and are stored little-endian: 0x1F gives the bytes 1F 00 00 00. Blanks
  // around '=' are accepted.
  EXPECT_EQ(ops[3].data, std::string("\x1F\0\0\0", 4));
  EXPECT_EQ(ops[4].type, platform::kRegBinary);
  // Blanks around the hex bytes and their commas are ignored.
  EXPECT_EQ(ops[4].data, "\x01\x02\xFF");
  // hex(b) sets the type from the number in parentheses (here kRegQword), and the bytes are kept
  // as written.
  EXPECT_EQ(ops[5].type, platform::kRegQword);
  EXPECT_EQ(ops[5].data, std::string("\x01\0\0\0\0\0\0\0", 8));
  // hex: with no bytes after it gives empty data.
  EXPECT_EQ(ops[6].data, "");
  EXPECT_EQ(ops[7].kind, RegOperation::kDeleteValue);
  EXPECT_EQ(ops[7].name, u"Gone");
}

TEST_F(RegScriptTest, JoinsContinuedLinesAndNumbersThemByTheirFirstLine) {
  RegScript script = Parse(
      "REGEDIT4\r\n"
      "[HKCU\\A]\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,\\\r\n"
      "  04\r\n"
      "\"Next\"=dword:1\r\n");
  ASSERT_EQ(script.operations.size(), 3u);
  EXPECT_EQ(script.operations[1].data, "\x01\x02\x03\x04");
  EXPECT_EQ(script.operations[1].line, 3);
  EXPECT_EQ(script.operations[2].line, 6);
}

TEST_F(RegScriptTest, TextInHexDataIsAnsiInRegedit4AndUtf16InVersion5) {
  RegScript ansi = Parse("REGEDIT4\n[HKCU\\A]\n\"E\"=hex(2):41,e3,00\n\"B\"=hex:e3\n");
  ASSERT_EQ(ansi.operations.size(), 3u);
  EXPECT_EQ(ansi.operations[1].type, platform::kRegExpandSz);
  EXPECT_EQ(ansi.operations[1].data, Utf16LeBytes(std::u16string(u"A\u00E3\0", 3)));
  EXPECT_EQ(ansi.operations[2].data, "\xE3");  // binary data stays as written

  // In a version 5 script, hex(2) bytes are already UTF-16LE and are stored unchanged. A quoted
  // string without a byte order mark still goes through the ANSI code page.
  RegScript wide = Parse(
      "Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"E\"=hex(2):41,00,e3,00,00,00\n"
      "\"S\"=\"caf\xE9\"\n");  // no byte order mark: the text is ANSI
  ASSERT_EQ(wide.operations.size(), 3u);
  EXPECT_EQ(wide.operations[1].data, std::string("A\0\xE3\0\0\0", 6));
  EXPECT_EQ(wide.operations[2].data, Utf16LeBytes(std::u16string(u"caf\u00E9\0", 5)));
}

// Each bad line is recorded by its number and skipped, and reading carries on. Value lines under a
// refused key line are refused too, until the next good key line.
TEST_F(RegScriptTest, LinesItCannotReadAreNamedAndSkipped) {
  RegScript script = Parse(
      "REGEDIT4\n"
      "\"orphan\"=\"before any key\"\n"  // 2
      "[HKCU\\A]\n"
      "; a comment\n"
      "\"open\"=\"unterminated\n"  // 5
      "\"num\"=dword:123456789\n"  // 6: nine digits
      "\"num\"=dword:\n"           // 7
      "\"bin\"=hex:1,zz\n"         // 8
      "\"bin\"=hex:01,\n"          // 9: a comma with nothing after it
      "\"t\"=hex(x):01\n"          // 10
      "\"s\"=\"a\" tail\n"         // 11
      "name=\"unquoted\"\n"        // 12
      "\"v\"\n"                    // 13
      "[HKEY_NOWHERE\\C]\n"        // 14
      "\"after\"=\"bad key\"\n"    // 15
      "[-HKLM]\n"                  // 16: a root cannot be deleted
      "[HKCU\\B\n"                 // 17
      "[HKCU\\B]\n"
      "\"fine\"=dword:0\n");
  EXPECT_EQ(script.bad_lines,
            (std::vector<int>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  ASSERT_EQ(script.operations.size(), 3u);
  EXPECT_EQ(script.operations[2].name, u"fine");
  EXPECT_EQ(script.operations[2].line, 19);
}

}  // namespace
}  // namespace vexa::tools
