#include "textconv/engine/run_conversion.h"

#include <gtest/gtest.h>

#include "engine_test_util.h"
#include "textconv/engine/encoding_registry.h"
#include "textconv/engine/memory_byte_stream.h"

namespace vexa::textconv {
namespace {

using testing::Convert;

TEST(RunConversion, EmptyInputWritesNothing) {
  int result = -1;
  EXPECT_EQ(Convert(kTcvn3Id, kVniId, "", {}, &result), "");
  EXPECT_EQ(result, kConvertOk);
}

TEST(RunConversion, SkipCodesLeaveNoTrace) {
  // VNI lone marks D9 and F9 between letters.
  EXPECT_EQ(Convert(kVniId, kTcvn3Id, "\xD9x\xF9y\xD9"), "xy");
}

TEST(RunConversion, CaseAndStripOptions) {
  // TCVN3 "Đ ậ Ằ ạ Š š Œ œ a 1" with Ằ given as its small letter's byte; written as VNI.
  const std::string text =
      "\xA7\xCB\xBB\xB9\x8A\x9A\x8C\x9C"
      "a1";
  ConversionOptions upper;
  upper.upperCase = true;
  ConversionOptions lower;
  lower.lowerCase = true;
  ConversionOptions both;
  both.upperCase = true;
  both.lowerCase = true;
  ConversionOptions strip;
  strip.stripMarks = true;
  ConversionOptions strip_upper = strip;
  strip_upper.upperCase = true;
  struct Case {
    const char* name;
    ConversionOptions options;
    std::string vni;
  };
  const Case cases[] = {
      {"none",
       {},
       "\xD1\x61\xE4\x61\xE8\x61\xEF\x8A\x9A\x8C\x9C"
       "a1"},
      {"upper", upper,
       "\xD1\x41\xC4\x41\xC8\x41\xCF\x8A\x9A\x8C\x9C"
       "A1"},
      {"lower", lower,
       "\xF1\x61\xE4\x61\xE8\x61\xEF\x8A\x9A\x8C\x9C"
       "a1"},
      {"both", both,
       "\xF1\x61\xE4\x61\xE8\x61\xEF\x8A\x9A\x8C\x9C"
       "a1"},
      {"strip", strip,
       "Daaa\x8A\x9A\x8C\x9C"
       "a1"},
      {"strip upper", strip_upper,
       "DAAA\x8A\x9A\x8C\x9C"
       "A1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::Hex(Convert(kTcvn3Id, kVniId, text, c.options)), testing::Hex(c.vni))
        << c.name;
  }
}

// The output fails on the last character: the loop still reads the whole input and reports 5.
TEST(RunConversion, WriteFailureOnTheLastCharacterGives5AfterReadingEverything) {
  EncodingRegistry registry;
  struct Case {
    int from;
    int to;
    std::string input;
    size_t room;  // bytes the output takes before it fails
  };
  const Case cases[] = {
      {kTcvn3Id, kTcvn3Id, "abc\xB8", 3},
      {kTcvn3Id, kVniId, "ab\xB8", 3},  // á is two VNI bytes; only the first fits
      {kTcvn3Id, kCp1258Id, "ab\xB8", 2},
      {kVniId, kTcvn3Id, "ab\x61\xF9", 2},  // the character loop: á is the last character
      {kVniId, kVniId, "ab\x61\xF9", 3},
  };
  for (const Case& c : cases) {
    MemoryInByteStream in(c.input);
    MemoryOutByteStream out(c.room);
    int result =
        RunConversion(*registry.GetEncoding(c.from), *registry.GetEncoding(c.to), in, out, {});
    EXPECT_EQ(result, kWriteFailed) << c.to;
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.consumed(), c.input.size());
    EXPECT_EQ(out.contents().size(), c.room);
  }
  // With room for everything the same conversions succeed.
  for (const Case& c : cases) {
    int result = -1;
    testing::Convert(c.from, c.to, c.input, {}, &result);
    EXPECT_EQ(result, kConvertOk);
  }
}

// A failure early on stays a failure even though later writes are not attempted.
TEST(RunConversion, EarlyWriteFailureIsReported) {
  EncodingRegistry registry;
  Encoding& tcvn3 = *registry.GetEncoding(kTcvn3Id);
  MemoryInByteStream in(std::string(200000, 'x'));
  MemoryOutByteStream out(10);
  EXPECT_EQ(RunConversion(tcvn3, tcvn3, in, out, {}), kWriteFailed);
  EXPECT_EQ(in.consumed(), 200000u);
}

TEST(EncodingRegistry, OneObjectPerKnownId) {
  EncodingRegistry registry;
  for (int id : {0, 1, 2, 3, 4, 5, 6, 10, 11, 20, 21, 22, 23, 24, 40, 41, 42}) {
    Encoding* first = registry.GetEncoding(id);
    EXPECT_NE(first, nullptr) << id;
    EXPECT_EQ(registry.GetEncoding(id), first) << id;  // one object per id
  }
  for (int id : {-1, 7, 8, 9, 12, 19, 25, 39, 43, 1000}) {
    EXPECT_EQ(registry.GetEncoding(id), nullptr) << id;
  }
}

TEST(EncodingRegistry, NamesInTheirOrder) {
  std::string names;
  for (const EncodingName& entry : EncodingNames) {
    names += std::string(entry.name) + "=" + std::to_string(entry.id) + " ";
  }
  EXPECT_EQ(names,
            "TCVN3=20 UNICODE=0 VNI=40 VIQR=10 UTF-8=1 VPS=21 VISCII=22 BKHCM1=23 BKHCM2=41 "
            "VIETWARE-F=24 VIETWARE-X=42 NCR-HEX=3 NCR-DEC=2 UNI-COMP=4 WINCP-1258=5 UVIQR=11 ");
}

TEST(EncodingRegistry, DefaultOptions) {
  EncodingRegistry registry;
  const ConversionOptions& options = registry.options();
  EXPECT_FALSE(options.suppressEscapes);
  EXPECT_TRUE(options.keepAddresses);
  EXPECT_FALSE(options.upperCase);
  EXPECT_FALSE(options.lowerCase);
  EXPECT_FALSE(options.stripMarks);
}

}  // namespace
}  // namespace vexa::textconv

namespace vexa::textconv {
namespace {

// The table path gives the same bytes as the character loop, for every single-byte input, every
// output it serves and every option.
TEST(RunConversion, ByteTableMatchesTheCharacterLoop) {
  std::string input;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) input.push_back(static_cast<char>((b * 37 + round) & 0xFF));
  }
  ConversionOptions upper;
  upper.upperCase = true;
  ConversionOptions lower_strip;
  lower_strip.lowerCase = true;
  lower_strip.stripMarks = true;
  EncodingRegistry registry;
  for (const ConversionOptions& options : {ConversionOptions{}, upper, lower_strip}) {
    for (int from : {kTcvn3Id, kVpsId, kVisciiId, kBkhcm1Id, kVietwareFId}) {
      for (const EncodingName& to : EncodingNames) {
        Encoding* input_encoding = registry.GetEncoding(from);
        Encoding* output_encoding = registry.GetEncoding(to.id);
        if (output_encoding == nullptr || !output_encoding->WritesCharsIndependently()) continue;
        MemoryInByteStream in_loop(input);
        MemoryOutByteStream out_loop;
        RunCharacterLoop(*input_encoding, *output_encoding, in_loop, out_loop, options);
        MemoryInByteStream in_table(input);
        MemoryOutByteStream out_table;
        EXPECT_EQ(ConvertThroughByteTable(*input_encoding, *output_encoding, in_table, out_table,
                                          options),
                  kConvertOk);
        EXPECT_EQ(out_table.contents(), out_loop.contents()) << from << " to " << to.name;
      }
    }
  }
}

TEST(RunConversion, ByteTableReportsAWriteFailure) {
  EncodingRegistry registry;
  MemoryInByteStream in(std::string(100000, '\xB8'));
  MemoryOutByteStream out(150000);
  EXPECT_EQ(ConvertThroughByteTable(*registry.GetEncoding(kTcvn3Id), *registry.GetEncoding(kUtf8Id),
                                    in, out, {}),
            kWriteFailed);
  EXPECT_EQ(in.consumed(), 100000u);
}

}  // namespace
}  // namespace vexa::textconv
