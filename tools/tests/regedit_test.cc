// regedit run as a program on registry scripts of both forms, in a private platform home.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/codepage/utf.h"
#include "platform/registry/registry.h"
#include "platform/testing/temp_folder.h"

namespace vexa::platform {
namespace {

// Result of one regedit run: its exit code, or -1 when the process did not exit normally, plus
// everything it wrote to standard error.
struct Outcome {
  int status = -1;
  std::string messages;  // standard error
};

class RegeditTest : public ::testing::Test {
 protected:
  // Runs the built regedit through the shell with `arguments` pasted in as given, so callers quote
  // paths themselves in single quotes. Standard error goes to a file in folder_, which is read
  // back after the run.
  Outcome Regedit(const std::string& arguments) {
    std::string errors = folder_.path() + "/stderr.txt";
    std::string command =
        "'" + testing::BinDir() + "/regedit' " + arguments + " 2>'" + errors + "'";
    // std::system returns a wait status. WIFEXITED and WEXITSTATUS take the exit code from it, and
    // death by a signal maps to -1.
    int status = std::system(command.c_str());
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadFile(errors)};
  }

  // Writes the bytes unchanged into the temporary folder and returns the path that WriteFile gives
  // back, ready to pass on the command line.
  std::string Script(const std::string& name, const std::string& bytes) {
    return folder_.WriteFile(name, bytes);
  }

  // A value read back: its type and bytes, or type kRegNone and status when missing.
  struct Value {
    LONG status = -1;
    DWORD type = kRegNone;
    std::string data;
  };
  // Reads in two calls: the first, with a null buffer, learns the type and size; the second fills
  // a buffer of that size. If the open or the first query fails, that status is returned and data
  // stays empty.
  static Value Read(HKEY root, const char16_t* path, const char16_t* name) {
    Value value;
    HKEY key = 0;
    value.status = RegOpenKeyW(root, path, &key);
    if (value.status != kErrorSuccess) return value;
    DWORD size = 0;
    value.status = RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
    if (value.status == kErrorSuccess) {
      value.data.resize(size);
      value.status = RegQueryValueExW(key, name, nullptr, nullptr,
                                      reinterpret_cast<uint8_t*>(value.data.data()), &size);
    }
    RegCloseKey(key);
    return value;
  }

  // Both are members, so the home and the folder last for the whole test. Values that regedit
  // writes are read back here through Read.
  testing::ScopedPlatformHome home_;
  testing::TempFolder folder_;
};

// A REGEDIT4 script imported with /s: exit 0 and no messages. The reads below use other letter
// cases ("talk", "software\\vexa") than the script, so names and paths match without regard to
// case.
TEST_F(RegeditTest, ImportsRegedit4Scripts) {
  std::string file =
      Script("vfp7.reg",
             "REGEDIT4\r\n"
             "\r\n"
             "; settings of the runtime\r\n"
             "[HKEY_CURRENT_USER\\Software\\Microsoft\\VisualFoxPro\\7.0\\Options]\r\n"
             "\"TALK\"=\"OFF\"\r\n"
             "\"Path\"=\"C:\\\\Vfp \\\"7\\\"\"\r\n"
             "@=\"default\"\r\n"
             "\"Count\"=dword:0000001F\r\n"
             "\"Blob\"=hex:01,02,\\\r\n"
             "  ff\r\n"
             "\"Expand\"=hex(2):25,54,4d,50,25,e3,00\r\n"
             "\r\n"
             "[HKLM\\Software\\Vexa]\r\n"
             "\"Gone\"=-\r\n");
  // Single quotes keep a path with blanks together for the shell.
  Outcome run = Regedit("/s '" + file + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.messages, "");
  const char16_t* options = u"Software\\Microsoft\\VisualFoxPro\\7.0\\Options";
  Value talk = Read(kHkeyCurrentUser, options, u"talk");
  EXPECT_EQ(talk.type, kRegSz);
  EXPECT_EQ(talk.data, Utf16LeBytes(std::u16string(u"OFF\0", 4)));
  EXPECT_EQ(Read(kHkeyCurrentUser, options, u"Path").data,
            Utf16LeBytes(std::u16string(u"C:\\Vfp \"7\"\0", 11)));
  EXPECT_EQ(Read(kHkeyCurrentUser, options, nullptr).data,
            Utf16LeBytes(std::u16string(u"default\0", 8)));
  Value count = Read(kHkeyCurrentUser, options, u"Count");
  EXPECT_EQ(count.type, kRegDword);
  EXPECT_EQ(count.data, std::string("\x1F\0\0\0", 4));
  EXPECT_EQ(Read(kHkeyCurrentUser, options, u"Blob").data, "\x01\x02\xFF");
  Value expand = Read(kHkeyCurrentUser, options, u"Expand");
  EXPECT_EQ(expand.type, kRegExpandSz);
  // hex(2) bytes in a REGEDIT4 script are ANSI, so e3 becomes U+00E3. %TMP% is stored as written,
  // not expanded.
  EXPECT_EQ(expand.data, Utf16LeBytes(std::u16string(u"%TMP%\u00E3\0", 7)));  // ANSI bytes
  // The value deleted with =- reads back as kErrorFileNotFound.
  EXPECT_EQ(Read(kHkeyLocalMachine, u"software\\vexa", u"Gone").status, kErrorFileNotFound);
}

// A version 5 script in UTF-16LE with the FF FE mark; text outside code page 1252 survives into
// the registry.
TEST_F(RegeditTest, ImportsVersion5ScriptsInUtf16) {
  std::u16string text =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vexa\\Accounting\\10.0]\r\n"
      u"\"Language\"=\"V\"\r\n"
      u"\"Name\"=\"Vi\u1EC7t Nam\"\r\n"
      u"\"Expand\"=hex(2):41,00,e3,00,00,00\r\n"
      u"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Old\\Child]\r\n"
      u"[-HKEY_CURRENT_USER\\Old]\r\n";
  std::string bytes = "\xFF\xFE" + Utf16LeBytes(text);
  // A key to be deleted, with a sub-key.
  HKEY key = 0;
  // Old is given sub-keys two levels deep first, so the [-...] line has to remove a whole tree.
  ASSERT_EQ(RegCreateKeyW(kHkeyCurrentUser, u"Old\\Deeper\\Deepest", &key), kErrorSuccess);
  RegCloseKey(key);
  // The switch is given as -S, so a dash and upper case are both accepted.
  Outcome run = Regedit("-S '" + Script("net.reg", bytes) + "'");
  EXPECT_EQ(run.status, 0);
  const char16_t* path = u"SOFTWARE\\Vexa\\Accounting\\10.0";
  EXPECT_EQ(Read(kHkeyLocalMachine, path, u"Name").data,
            Utf16LeBytes(std::u16string(u"Vi\u1EC7t Nam\0", 9)));
  EXPECT_EQ(Read(kHkeyLocalMachine, path, u"Expand").data,
            Utf16LeBytes(std::u16string(u"A\u00E3\0", 3)));
  Value multi = Read(kHkeyLocalMachine, path, u"Multi");
  EXPECT_EQ(multi.type, kRegMultiSz);
  // hex(7) bytes are kept as written: "a\0b\0\0" in UTF-16LE, ten bytes.
  EXPECT_EQ(multi.data.size(), 10u);
  // Old is gone even though the script first created Old\Child; the operations run in file order.
  EXPECT_EQ(Read(kHkeyCurrentUser, u"Old", nullptr).status, kErrorFileNotFound);

  // Read through the ANSI functions, as the runtime does: 1252 cannot hold U+1EC7.
  ASSERT_EQ(RegOpenKeyA(kHkeyLocalMachine, "software\\vexa\\accounting\\10.0", &key), 0);
  // The ANSI read converts to code page 1252, where U+1EC7 becomes '?'. The 16-byte buffer holds
  // "Vi?t Nam" with its NUL.
  char name[16] = {};
  DWORD size = sizeof name;
  ASSERT_EQ(
      RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<uint8_t*>(name), &size), 0);
  RegCloseKey(key);
  EXPECT_STREQ(name, "Vi?t Nam");
}

// Without /s, a summary with counts goes to standard error; here it counts one key line and one
// value line.
TEST_F(RegeditTest, SaysWhatItDidWithoutSilentSwitch) {
  std::string file = Script("a.reg", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:1\n");
  Outcome run = Regedit("'" + file + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.messages, "Registry Editor: Information in " + file +
                              " has been successfully entered into the registry.\n"
                              "1 key opened or created, 1 value written, 0 keys and 0 values "
                              "deleted.\n");
}

// Status 2 when some lines were skipped; the good lines are still imported. HKEY_PERFORMANCE_DATA
// is a root that the import refuses.
TEST_F(RegeditTest, BadLinesAreSkippedAndNamed) {
  std::string file = Script("bad.reg",
                            "REGEDIT4\n"
                            "\"orphan\"=\"no key yet\"\n"  // line 2
                            "[HKEY_CURRENT_USER\\B]\n"
                            "\"ok\"=\"yes\"\n"
                            "\"num\"=dword:123456789\n"       // line 5: nine digits
                            "\"bin\"=hex:1,zz\n"              // line 6
                            "[HKEY_NOWHERE\\C]\n"             // line 7
                            "\"after\"=\"unknown root\"\n"    // line 8
                            "[HKEY_PERFORMANCE_DATA\\D]\n");  // line 9: refused
  Outcome run = Regedit("'" + file + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.messages.find("Lines not imported: 2, 5, 6, 7, 8, 9."), std::string::npos)
      << run.messages;
  EXPECT_EQ(Read(kHkeyCurrentUser, u"B", u"ok").status, kErrorSuccess);
}

// Status 1 in every case here, and nothing is written: a file without a header, a missing file, no
// file name at all, and the /e switch.
TEST_F(RegeditTest, FilesThatAreNoScriptsImportNothing) {
  std::string text = Script("text.reg", "[HKEY_CURRENT_USER\\X]\n\"a\"=\"b\"\n");
  Outcome run = Regedit("'" + text + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.messages.find("is not a registry script"), std::string::npos);
  EXPECT_EQ(Read(kHkeyCurrentUser, u"X", u"a").status, kErrorFileNotFound);
  EXPECT_EQ(Regedit("/s '" + folder_.path() + "/missing.reg'").status, 1);
  EXPECT_EQ(Regedit("/s").status, 1);
  EXPECT_EQ(Regedit("/e '" + text + "'").status, 1);
}

}  // namespace
}  // namespace vexa::platform
