/*
 * Tests ConvertFile and ConvertStreams on real files in a temporary folder. They cover the
 * converted bytes, the byte-order mark for UNICODE output and the standard streams. They also
 * cover failures that must leave the old output and no new file, kept access rights, in-place
 * conversion, and links and devices as output. EntriesIn counts a folder's entries, so a temporary
 * file left behind by the write-then-rename scheme would show up as one entry too many.
 */
#include "textconv/convert_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace vexa::textconv {
namespace {

namespace fs = std::filesystem;
using vexa::testing::ReadFile;
using vexa::testing::TempFolder;

size_t EntriesIn(const std::string& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(ConvertFile, ConvertsAndReplacesTheOutput) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", "Vi\xD6t\r\n");
  std::string out = folder.WriteFile("out.txt", "old");
  EncodingRegistry registry;
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), out.c_str()), kConvertOk);
  EXPECT_EQ(ReadFile(out), "Vi\xE1\xBB\x87t\r\n");
  // Only in.txt and out.txt remain: the new file was renamed over the output, not left beside it.
  EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

TEST(ConvertFile, UnicodeOutputStartsWithAByteOrderMark) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", "a");
  std::string out = folder.path() + "/out.txt";
  EncodingRegistry registry;
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUnicodeId, in.c_str(), out.c_str()), kConvertOk);
  EXPECT_EQ(ReadFile(out), std::string("\xFF\xFE\x61\x00", 4));
  // UNI-COMP output gets no mark; the file is replaced by just the character's two bytes.
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUniCompId, in.c_str(), out.c_str()), kConvertOk);
  EXPECT_EQ(ReadFile(out), std::string("\x61\x00", 2));
}

// The mark in the input is an ordinary character, so it is copied after the written one.
TEST(ConvertFile, UnicodeToUnicodeKeepsTheInputsMark) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", std::string("\xFF\xFE\x61\x00", 4));
  std::string out = folder.path() + "/out.txt";
  EncodingRegistry registry;
  EXPECT_EQ(ConvertFile(registry, kUnicodeId, kUnicodeId, in.c_str(), out.c_str()), kConvertOk);
  // The written mark comes first, then the input's mark copied as an ordinary character, then the
  // character.
  EXPECT_EQ(ReadFile(out), std::string("\xFF\xFE\xFF\xFE\x61\x00", 6));
}

// Without paths the standard input is read and the standard output written, in a child process
// whose standard streams are files.
TEST(ConvertFile, StandardInputAndOutput) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", "\xB8");
  std::string out = folder.path() + "/out.txt";
  // A child process is used so that reopening stdin and stdout does not touch the test's own
  // streams; status 100 marks a failed redirection.
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(in.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout)) {
      _exit(100);
    }
    EncodingRegistry registry;
    // The ConvertResult becomes the exit status; since _exit does not flush stdio buffers, the
    // expected bytes reach out.txt only if ConvertFile flushes standard output itself.
    _exit(ConvertFile(registry, kTcvn3Id, kUtf8Id, nullptr, nullptr));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kConvertOk);
  EXPECT_EQ(ReadFile(out), "\xC3\xA1");
  EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

TEST(ConvertFile, FailuresLeaveTheOldOutputAndNoNewFile) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", "abc");
  std::string out = folder.WriteFile("out.txt", "old");
  std::string missing = folder.path() + "/missing.txt";
  std::string no_folder = folder.path() + "/no/such/folder/out.txt";
  std::string a_folder = folder.MakeFolder("sub");  // a folder cannot be replaced by a file
  EncodingRegistry registry;
  // Both ids are expected to be refused before anything is written.
  EXPECT_EQ(ConvertFile(registry, 7, kUtf8Id, in.c_str(), out.c_str()), kUnknownEncoding);
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, 43, in.c_str(), out.c_str()), kUnknownEncoding);
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, missing.c_str(), out.c_str()),
            kInputOpenFailed);
  // The new file must be made in the output's folder, which does not exist here.
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), no_folder.c_str()),
            kTempFileFailed);
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), a_folder.c_str()),
            kTempFileFailed);
  // An empty output name has nothing to rename onto.
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), ""), kTempFileFailed);
  EXPECT_EQ(ReadFile(out), "old");
  // in.txt, out.txt and sub remain: none of the failures left a file behind.
  EXPECT_EQ(EntriesIn(folder.path()), 3u);
  EXPECT_EQ(EntriesIn(a_folder), 0u);
}

TEST(ConvertFile, KeepsTheAccessRightsOfTheReplacedOutput) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", "abc");
  std::string out = folder.WriteFile("out.txt", "old");
  // Owner-only rights set on the old output must carry over to the file that replaces it.
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
  EncodingRegistry registry;
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), out.c_str()), kConvertOk);
  EXPECT_EQ(ReadFile(out), "abc");
  EXPECT_EQ(fs::status(out).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ConvertFile, ConvertsInPlace) {
  TempFolder folder;
  std::string path = folder.WriteFile("both.txt", "\xA7\xE1 \xAE\xBB");
  EncodingRegistry registry;
  // Input and output are the same path; reading is not disturbed because the result goes to a new
  // file that is renamed in at the end.
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, path.c_str(), path.c_str()), kConvertOk);
  EXPECT_EQ(ReadFile(path), "\xC4\x90\xE1\xBB\x8F \xC4\x91\xE1\xBA\xB1");
}

// A link as output keeps being a link; a device as output is written, never replaced.
TEST(ConvertFile, LinksAndDevicesAsOutput) {
  TempFolder folder;
  std::string in = folder.WriteFile("in.txt", "\xB8");
  std::string target = folder.WriteFile("sub/target.txt", "old");
  std::string link = folder.path() + "/link.txt";
  // The link points into sub, so its target is replaced while link.txt stays a symbolic link.
  fs::create_symlink(target, link);
  EncodingRegistry registry;
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), link.c_str()), kConvertOk);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "\xC3\xA1");
  EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), "/dev/null"), kConvertOk);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // Checked only where /dev/full exists; every write to it fails, so the result is kWriteFailed
  // and the device is not replaced.
  if (fs::is_character_file("/dev/full")) {
    EXPECT_EQ(ConvertFile(registry, kTcvn3Id, kUtf8Id, in.c_str(), "/dev/full"), kWriteFailed);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

TEST(ConvertStreams, WriteFailureGives5) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fputs("abc", in);
  std::rewind(in);
  EncodingRegistry registry;
  EXPECT_EQ(ConvertStreams(registry, kTcvn3Id, kUtf8Id, in, full), kWriteFailed);
  // After the write fails, the input is still consumed to its end.
  EXPECT_EQ(std::fgetc(in), EOF);  // read to the end
  std::fclose(in);
  std::fclose(full);
}

}  // namespace
}  // namespace vexa::textconv
