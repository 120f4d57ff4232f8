// encconv run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"
#include "run_program.h"
#include "textconv/encconv_options.h"

namespace vexa::textconv {
namespace {

namespace fs = std::filesystem;
using testing::RunOptions;
using testing::RunProgram;
using vexa::testing::ReadFile;
using vexa::testing::TempFolder;

// Every letter of the repertoire, small and capital, with blanks and line ends.
const char kText[] =
    "Tiếng Việt có các chữ: a á à ả ã ạ ă ắ ằ ẳ ẵ ặ â ấ ầ ẩ ẫ ậ đ e é è ẻ ẽ ẹ ê ế ề ể ễ ệ\r\n"
    "i í ì ỉ ĩ ị o ó ò ỏ õ ọ ô ố ồ ổ ỗ ộ ơ ớ ờ ở ỡ ợ u ú ù ủ ũ ụ ư ứ ừ ử ữ ự y ý ỳ ỷ ỹ ỵ\r\n"
    "A Á À Ả Ã Ạ Ă Ắ Ằ Ẳ Ẵ Ặ Â Ấ Ầ Ẩ Ẫ Ậ Đ E É È Ẻ Ẽ Ẹ Ê Ế Ề Ể Ễ Ệ I Í Ì Ỉ Ĩ Ị\r\n"
    "O Ó Ò Ỏ Õ Ọ Ô Ố Ồ Ổ Ỗ Ộ Ơ Ớ Ờ Ở Ỡ Ợ U Ú Ù Ủ Ũ Ụ Ư Ứ Ừ Ử Ữ Ự Y Ý Ỳ Ỷ Ỹ Ỵ\r\n"
    "Công ty Vexa, hóa đơn số 12; người mua: bà Hương.\n";

// Holds the exit status and everything encconv wrote to standard output and standard error.
struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// Runs encconv from the folder with `input` on standard input; .stdin, .stdout and .stderr are
// files in that folder, and the output files are truncated on each run, so results never mix
// between calls.
RunResult Encconv(const TempFolder& folder, const std::vector<std::string>& arguments,
                  const std::string& input = "") {
  RunOptions options;
  options.folder = folder.path();
  options.stdin_path = folder.WriteFile(".stdin", input);
  options.stdout_path = folder.path() + "/.stdout";
  options.stderr_path = folder.path() + "/.stderr";
  int status = RunProgram("encconv", arguments, options);
  return {status, ReadFile(options.stdout_path), ReadFile(options.stderr_path)};
}

// The text goes out through each encoding that has every character of it and comes back.
TEST(Encconv, RoundTripThroughEveryFullEncoding) {
  TempFolder folder;
  // TCVN3, VIETWARE-F, VPS, VISCII and BKHCM1 lack some capitals with tones.
  for (const char* name : {"UNICODE", "VNI", "VIQR", "UTF-8", "BKHCM2", "VIETWARE-X", "NCR-HEX",
                           "NCR-DEC", "UNI-COMP", "WINCP-1258", "UVIQR", "utf-8", "Vni"}) {
    // Goes out through the encoding and back to UTF-8; names are matched case-insensitively, so
    // "utf-8" and "Vni" must work as well.
    RunResult there = Encconv(folder, {"-f", "UTF-8", "-t", name}, kText);
    ASSERT_EQ(there.status, 0) << name << ": " << there.err;
    RunResult back = Encconv(folder, {"-f", name, "-t", "UTF-8"}, there.out);
    ASSERT_EQ(back.status, 0) << name << ": " << back.err;
    std::string expected = kText;
    // The UNICODE output starts with its mark, which the way back reads as an ordinary character
    // and writes in UTF-8 before the text.
    if (std::string(name) == "UNICODE") expected = "\xEF\xBB\xBF" + expected;  // its mark
    EXPECT_EQ(back.out, expected) << name;
  }
}

// Files: a named output is written; the input may be the output.
TEST(Encconv, FilesAndOptions) {
  TempFolder folder;
  folder.WriteFile("in.txt", "Vi\xE1\xBB\x87t");
  // File names are relative to the folder, which is encconv's current directory.
  EXPECT_EQ(Encconv(folder, {"-f", "utf-8", "-t", "tcvn3", "in.txt", "out.txt"}).status, 0);
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), "Vi\xD6t");
  // out.txt is both input and output here, converted in place.
  EXPECT_EQ(Encconv(folder, {"-f", "tcvn3", "-t", "viqr", "--upper", "out.txt", "out.txt"}).status,
            0);
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), "VIE^.T");
  // With one file name the result goes to standard output.
  EXPECT_EQ(Encconv(folder, {"-f", "UTF-8", "-t", "UTF-8", "--strip", "in.txt"}).out, "Viet");
  EXPECT_EQ(Encconv(folder, {"-f", "UTF-8", "-t", "VIQR", "--no-escapes"}, "a.").out, "a.");
  EXPECT_EQ(Encconv(folder, {"-f", "VIQR", "-t", "UTF-8", "--no-addresses"}, "@a'").out,
            "@\xC3\xA1");
}

TEST(Encconv, ListAndHelp) {
  TempFolder folder;
  // The list must equal the library's EncconvList text exactly.
  RunResult list = Encconv(folder, {"--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, EncconvList());
  EXPECT_NE(list.out.find("VIETWARE-X 42\n"), std::string::npos);
  RunResult help = Encconv(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  // Help is checked only for its usage line.
  EXPECT_NE(help.out.find("Usage: encconv -f FROM -t TO"), std::string::npos);
}

TEST(Encconv, ErrorsHaveMessagesAndExitCodes) {
  TempFolder folder;
  folder.WriteFile("in.txt", "abc");
  folder.WriteFile("out.txt", "old");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  // Status 1 is expected for every argument error, 3 for an input that cannot be opened, 4 when no
  // new file can be made and 5 when writing fails.
  const Case cases[] = {
      {{"-f", "KOI8", "-t", "UTF-8"}, 1, "unknown encoding 'KOI8'"},
      {{"-f", "UTF-8"}, 1, "both -f FROM and -t TO are needed"},
      {{"-f", "UTF-8", "-t", "VNI", "--upper", "--lower"}, 1, "exclude each other"},
      {{"--bogus"}, 1, "unknown option '--bogus'"},
      {{"-f", "UTF-8", "-t", "VNI", "a", "b", "c"}, 1, "at most two files"},
      {{"-f"}, 1, "-f needs an encoding name"},
      {{"-f", "UTF-8", "-t", "VNI", "missing.txt", "out.txt"}, 3, "cannot open 'missing.txt'"},
      {{"-f", "UTF-8", "-t", "VNI", "in.txt", "no/dir/out.txt"}, 4, "cannot write a new file"},
      {{"-f", "UTF-8", "-t", "VNI", "in.txt", "/dev/full"}, 5, "writing /dev/full failed"},
  };
  // Every case runs in the same folder, so in.txt and out.txt are shared by all of them.
  for (const Case& c : cases) {
    RunResult run = Encconv(folder, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // rfind at position 0 checks that each message begins with the program's name.
    EXPECT_EQ(run.err.rfind("encconv: ", 0), 0u) << run.err;
  }
  // The failed run that named out.txt as output left it unchanged.
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), "old");
}

TEST(Encconv, FailedWriteKeepsTheOldOutput) {
  TempFolder folder;
  folder.WriteFile("in.txt", std::string(300000, 'a'));
  folder.WriteFile("out.txt", "old");
  RunOptions options;
  options.folder = folder.path();
  // The limit is far below the size of the converted file, so the write fails partway through.
  options.file_size_limit = 100000;
  options.stderr_path = folder.path() + "/.stderr";
  // RunProgram is called directly to pass the file-size limit; status 5 is the write failure.
  EXPECT_EQ(RunProgram("encconv", {"-f", "TCVN3", "-t", "UTF-8", "in.txt", "out.txt"}, options), 5);
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), "old");
  EXPECT_NE(ReadFile(options.stderr_path).find("the old file is unchanged"), std::string::npos);
  // Writing to a full standard output fails as well.
  options.file_size_limit = 0;
  options.stdout_path = "/dev/full";
  EXPECT_EQ(RunProgram("encconv", {"-f", "TCVN3", "-t", "UTF-8", "in.txt"}, options), 5);
  EXPECT_EQ(fs::directory_iterator(folder.path()) == fs::directory_iterator(), false);
}

}  // namespace
}  // namespace vexa::textconv
