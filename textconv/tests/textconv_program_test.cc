// The textconv program run as the application runs it: two file names, nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "platform/testing/temp_folder.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using vexa::testing::ReadFile;
using vexa::testing::TempFolder;

// Runs textconv from `folder`, optionally with a limit on the size of the files it writes.
int RunTextconv(const std::vector<std::string>& arguments, const std::string& folder,
                rlim_t file_size_limit = 0) {
  vexa::textconv::testing::RunOptions options;
  options.folder = folder;
  options.file_size_limit = file_size_limit;
  return vexa::textconv::testing::RunProgram("textconv", arguments, options);
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// "Điều 1" in TCVN3 and in UTF-8.
const std::string kTcvn3Text = "\xA7i\xD2u 1\r\n";
const std::string kUtf8Text = "\xC4\x90i\xE1\xBB\x81u 1\r\n";

TEST(TextconvProgram, ConvertsTwoPlainNames) {
  TempFolder folder;
  folder.WriteFile("in.txt", kTcvn3Text);
  EXPECT_EQ(RunTextconv({"in.txt", "out.txt"}, folder.path()), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), kUtf8Text);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"in.txt", "out.txt"}));
}

TEST(TextconvProgram, NamesWithBlanks) {
  TempFolder folder;
  folder.WriteFile("my in.txt", kTcvn3Text);
  EXPECT_EQ(RunTextconv({"my in.txt", "my out.txt"}, folder.path()), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/my out.txt"), kUtf8Text);
  // Three words: the second and third, with their blank, name the output.
  EXPECT_EQ(RunTextconv({folder.path() + "/my in.txt", "x", "y"}, folder.path()), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/x y"), kUtf8Text);
}

TEST(TextconvProgram, NothingHappensWithoutTwoNames) {
  TempFolder folder;
  folder.WriteFile("in.txt", kTcvn3Text);
  EXPECT_EQ(RunTextconv({}, folder.path()), 0);
  EXPECT_EQ(RunTextconv({"in.txt"}, folder.path()), 0);
  // A quoted name alone: converted, but nothing can be renamed to an empty name.
  EXPECT_EQ(RunTextconv({"in.txt", ""}, folder.path()), 0);
  EXPECT_EQ(Entries(folder.path()), std::set<std::string>{"in.txt"});
}

TEST(TextconvProgram, MissingInputWritesNothing) {
  TempFolder folder;
  EXPECT_EQ(RunTextconv({"missing.txt", "out.txt"}, folder.path()), 0);
  EXPECT_TRUE(Entries(folder.path()).empty());
}

TEST(TextconvProgram, ConvertsInPlaceAndReplacesExistingOutput) {
  TempFolder folder;
  folder.WriteFile("both.txt", kTcvn3Text);
  folder.WriteFile("old.txt", "old contents");
  EXPECT_EQ(RunTextconv({"both.txt", "both.txt"}, folder.path()), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/both.txt"), kUtf8Text);
  EXPECT_EQ(RunTextconv({"both.txt", "old.txt"}, folder.path()), 0);
  // Already UTF-8 bytes read as TCVN3 and written again: a different, longer text.
  EXPECT_NE(ReadFile(folder.path() + "/old.txt"), "old contents");
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"both.txt", "old.txt"}));
}

TEST(TextconvProgram, EmptyInputGivesEmptyOutput) {
  TempFolder folder;
  folder.WriteFile("empty.txt", "");
  EXPECT_EQ(RunTextconv({"empty.txt", "out.txt"}, folder.path()), 0);
  EXPECT_TRUE(fs::exists(folder.path() + "/out.txt"));
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), "");
}

// A write that fails (the file-size limit) leaves the old output, and an input converted in
// place, as they were, and no new file behind.
TEST(TextconvProgram, WriteFailureKeepsTheOldOutput) {
  TempFolder folder;
  std::string big;
  for (int i = 0; i < 20000; ++i) big += kTcvn3Text;  // 180 KB, more in UTF-8
  folder.WriteFile("in.txt", big);
  folder.WriteFile("out.txt", "old contents");
  EXPECT_EQ(RunTextconv({"in.txt", "out.txt"}, folder.path(), 200000), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/out.txt"), "old contents");
  EXPECT_EQ(RunTextconv({"in.txt", "in.txt"}, folder.path(), 200000), 0);
  EXPECT_EQ(ReadFile(folder.path() + "/in.txt"), big);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"in.txt", "out.txt"}));
}

// The new file is made in the output's folder; a folder that does not exist, or an output
// that is a folder, leaves everything as it was.
TEST(TextconvProgram, OutputThatCannotBeWrittenOrReplaced) {
  TempFolder folder;
  folder.WriteFile("in.txt", kTcvn3Text);
  folder.MakeFolder("sub");
  EXPECT_EQ(RunTextconv({"in.txt", "nowhere/out.txt"}, folder.path()), 0);
  EXPECT_EQ(RunTextconv({"in.txt", "sub"}, folder.path()), 0);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"in.txt", "sub"}));
  EXPECT_TRUE(Entries(folder.path() + "/sub").empty());
}

}  // namespace
