/*
 * Tests the in-memory and file byte streams: when the end of input becomes visible, pushing bytes
 * back, little-endian words, and marks across buffer blocks. It also tests how an output failure
 * is reported and then sticks. The file streams are given an already open FILE and must leave it
 * open unless Close is called.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/temp_folder.h"
#include "textconv/engine/file_byte_stream.h"
#include "textconv/engine/memory_byte_stream.h"

namespace vexa::textconv {
namespace {

// Bytes 0, 1, 2, ... wrapping at 251 (a prime, so block boundaries never line up with it).
std::string Pattern(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i % 251);
  return data;
}

// AtEnd turns true only once a read finds nothing. The failed GetByte leaves 0xFF in b, and
// UngetByte after the end makes input available again.
TEST(InByteStream, EndIsSeenOnlyByAReadThatFindsNothing) {
  MemoryInByteStream in("ab");
  uint8_t b = 0;
  EXPECT_TRUE(in.GetByte(b));
  EXPECT_EQ(b, 'a');
  EXPECT_TRUE(in.PeekByte(b));
  EXPECT_EQ(b, 'b');
  EXPECT_TRUE(in.GetByte(b));
  EXPECT_FALSE(in.AtEnd());  // no look-ahead
  EXPECT_FALSE(in.PeekByte(b));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_FALSE(in.GetByte(b));
  EXPECT_EQ(b, 0xFF);
  EXPECT_TRUE(in.UngetByte('z'));
  EXPECT_FALSE(in.AtEnd());
  EXPECT_TRUE(in.GetByte(b));
  EXPECT_EQ(b, 'z');
}

// Bytes 41 00 form 0x0041 and C7 1E form 0x1EC7. The fifth byte, 99, cannot make a word alone, so
// both word reads fail and the stream ends without giving it.
TEST(InByteStream, WordsAreLittleEndianAndAnOddByteIsLost) {
  MemoryInByteStream in(std::string("\x41\x00\xC7\x1E\x99", 5));
  uint16_t w = 0;
  EXPECT_TRUE(in.GetWord(w));
  EXPECT_EQ(w, 0x0041);
  EXPECT_TRUE(in.PeekWord(w));
  EXPECT_EQ(w, 0x1EC7);
  EXPECT_TRUE(in.GetWord(w));
  EXPECT_EQ(w, 0x1EC7);
  EXPECT_FALSE(in.PeekWord(w));
  EXPECT_FALSE(in.GetWord(w));
  EXPECT_TRUE(in.AtEnd());
}

// Ungetting works before any read, and bytes come back in the reverse order of ungetting.
TEST(InByteStream, UngetAtTheStartOfTheBuffer) {
  MemoryInByteStream in("xy");
  EXPECT_TRUE(in.UngetByte('1'));
  EXPECT_TRUE(in.UngetByte('0'));
  std::string read;
  uint8_t b = 0;
  while (in.GetByte(b)) read.push_back(static_cast<char>(b));
  EXPECT_EQ(read, "01xy");
}

// A mark keeps its bytes while the stream reads on through many blocks.
TEST(InByteStream, MarkSurvivesBlockBoundaries) {
  const std::string data = Pattern(300000);
  MemoryInByteStream in(data);
  uint8_t b = 0;
  // No mark has been set yet.
  EXPECT_FALSE(in.GoToMark());
  for (int i = 0; i < 1000; ++i) in.GetByte(b);
  // The mark sits at byte 1000, and the stream then reads 200000 bytes past it.
  in.SetMark();
  for (int i = 0; i < 200000; ++i) in.GetByte(b);
  ASSERT_TRUE(in.GoToMark());
  std::string rest;
  while (in.GetByte(b)) rest.push_back(static_cast<char>(b));
  EXPECT_EQ(rest, data.substr(1000));
  // Going back after the end was met makes the bytes readable again.
  EXPECT_TRUE(in.AtEnd());
  ASSERT_TRUE(in.GoToMark());
  EXPECT_FALSE(in.AtEnd());
  EXPECT_TRUE(in.GetByte(b));
  EXPECT_EQ(b, static_cast<uint8_t>(data[1000]));
}

// After the stream is destroyed, seeking and reading the FILE must still work, which shows the
// stream did not close it.
TEST(InByteStream, ReadsAFileWholeAndLeavesItOpen) {
  testing::TempFolder folder;
  const std::string data = Pattern(200001);
  std::string path = folder.WriteFile("in.bin", data);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  {
    FileInByteStream in(file);
    std::string read;
    uint8_t b = 0;
    while (in.GetByte(b)) read.push_back(static_cast<char>(b));
    EXPECT_EQ(read, data);
  }
  EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);  // still open
  EXPECT_EQ(std::fgetc(file), 0);
  std::fclose(file);
}

// The stream holds three bytes: "abc" fits, and 'd' waits in the buffer with true. Only Flush
// reports the failure; every later put fails and the contents keep "abc".
TEST(OutByteStream, FailureIsStickyAndReportedByTheFullBuffer) {
  MemoryOutByteStream out(3);
  EXPECT_TRUE(out.PutText("abc", -1));
  EXPECT_TRUE(out.PutByte('d'));  // still buffered
  EXPECT_FALSE(out.Flush());
  EXPECT_FALSE(out.IsGood());
  EXPECT_FALSE(out.PutByte('e'));
  EXPECT_FALSE(out.PutWord(0x4142));
  EXPECT_FALSE(out.PutText("xyz", 2));
  EXPECT_EQ(out.contents(), "abc");
}

// PutWord writes 0xFEFF low byte first. A length of 3 writes the NUL inside "a\0b", while -1
// writes up to the first NUL.
TEST(OutByteStream, WordsAndTexts) {
  MemoryOutByteStream out;
  EXPECT_TRUE(out.PutWord(0xFEFF));
  EXPECT_TRUE(out.PutText("a\0b", 3));
  EXPECT_TRUE(out.PutText("cd", -1));
  EXPECT_EQ(out.contents(), std::string("\xFF\xFE"
                                        "a\0b"
                                        "cd",
                                        7));
}

TEST(OutByteStream, WritesLargeOutputsThroughTheBuffer) {
  const std::string data = Pattern(300007);
  MemoryOutByteStream out;
  for (char c : data) out.PutByte(static_cast<uint8_t>(c));
  EXPECT_TRUE(out.Flush());
  EXPECT_EQ(out.contents(), data);
}

// Destroying the stream flushes "hello" but keeps the FILE open, so fputc can still append '!'. A
// second stream on the same FILE then closes it.
TEST(FileOutByteStream, WithoutAFileItIsFailedUntilOneIsAttached) {
  testing::TempFolder folder;
  std::string path = folder.path() + "/out.bin";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  {
    FileOutByteStream out;
    EXPECT_FALSE(out.IsGood());
    EXPECT_FALSE(out.PutByte('x'));
    out.Attach(file);
    EXPECT_TRUE(out.IsGood());
    EXPECT_TRUE(out.PutText("hello", -1));
  }  // flushed, not closed
  EXPECT_EQ(std::fputc('!', file), '!');
  FileOutByteStream closer(file);
  EXPECT_TRUE(closer.Close());
  EXPECT_EQ(testing::ReadFile(path), "hello!");
}

// Writes to /dev/full are accepted into the buffer but fail on flushing; the test is skipped where
// the device does not exist.
TEST(FileOutByteStream, ReportsAFullDevice) {
  std::FILE* file = std::fopen("/dev/full", "wb");
  if (file == nullptr) GTEST_SKIP() << "no /dev/full";
  FileOutByteStream out(file);
  EXPECT_TRUE(out.PutText("x", 1));
  EXPECT_FALSE(out.Flush());
  EXPECT_FALSE(out.PutByte('y'));
  EXPECT_FALSE(out.Close());
}

}  // namespace
}  // namespace vexa::textconv
