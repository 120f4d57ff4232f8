/*
 * Implements the engine's test helpers. It builds repertoire codes from code points and runs a
 * single encoding over memory streams without the conversion loop. It runs a whole conversion
 * through a fresh EncodingRegistry. It also runs conversions through the iconv program via files
 * in a temporary folder and decodes its output back to code points.
 */
#include "engine_test_util.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "platform/testing/temp_folder.h"
#include "textconv/engine/encoding_registry.h"
#include "textconv/engine/memory_byte_stream.h"
#include "textconv/engine/run_conversion.h"

namespace vexa::textconv::testing {

// Linear search of UnicodeTable; on a miss the test fails but goes on with kSkipCode.
CharCode Rep(char32_t code_point) {
  for (int i = 0; i < kRepertoireSize; ++i) {
    if (UnicodeTable[i] == code_point) return RepertoireCode(i);
  }
  ADD_FAILURE() << "U+" << std::hex << static_cast<int>(code_point) << " is not in the repertoire";
  return kSkipCode;
}

// AtEnd is not checked; reading stops at the first false from ReadChar.
std::vector<CharCode> ReadAll(Encoding& encoding, const std::string& bytes) {
  MemoryInByteStream in(bytes);
  encoding.BeginInput();
  std::vector<CharCode> codes;
  CharCode code = 0;
  while (encoding.ReadChar(in, code)) codes.push_back(code);
  return codes;
}

std::string WriteAll(Encoding& encoding, const std::vector<CharCode>& codes) {
  MemoryOutByteStream out;
  encoding.BeginOutput();
  // Write results are ignored; tests compare the bytes instead.
  for (CharCode code : codes) encoding.WriteChar(out, code);
  return out.contents();
}

char32_t ToUnicode(CharCode code) {
  return IsRepertoireCode(code) ? UnicodeTable[RepertoireIndex(code)] : static_cast<char32_t>(code);
}

std::string Convert(int from, int to, const std::string& input, const ConversionOptions& options,
                    int* result) {
  EncodingRegistry registry;
  registry.options() = options;  // the mnemonic encodings read them from their registry
  Encoding* input_encoding = registry.GetEncoding(from);
  Encoding* output_encoding = registry.GetEncoding(to);
  EXPECT_NE(input_encoding, nullptr) << from;
  EXPECT_NE(output_encoding, nullptr) << to;
  // An unknown id gives an empty string after the failed expectation.
  if (input_encoding == nullptr || output_encoding == nullptr) return "";
  MemoryInByteStream in(input);
  MemoryOutByteStream out;
  int code = RunConversion(*input_encoding, *output_encoding, in, out, registry.options());
  if (result != nullptr) *result = code;
  return out.contents();
}

std::u32string FromUtf8(const std::string& text) {
  std::u32string result;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // Lead-byte ranges give the continuation count with no validation. For ấ, bytes E1 BA A5: E1
    // gives 2 extra bytes and E1 & 0x0F = 1, then 1 << 6 | 0x3A = 0x7A, then 0x7A << 6 | 0x25 =
    // 0x1EA5.
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t value = extra == 0 ? b : b & (0x3F >> extra);
    // A sequence cut off at the end of the text keeps the bits read so far.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) {
      value = value << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    result.push_back(value);
    i += extra + 1;
  }
  return result;
}

std::string Hex(const std::string& bytes) {
  std::string text;
  // Room for two hex digits, a space and the terminating NUL.
  char cell[4];
  for (unsigned char b : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", b);
    text += cell;
  }
  if (!text.empty()) text.pop_back();
  return text;
}

std::string Iconv(const std::string& from, const std::string& to, const std::string& input) {
  vexa::testing::TempFolder folder;
  std::string in_path = folder.WriteFile("in", input);
  std::string out_path = folder.path() + "/out";
  std::string command =
      "iconv -c -f " + from + " -t " + to + " '" + in_path + "' > '" + out_path + "' 2>/dev/null";
  int status = std::system(command.c_str());
  // -c makes iconv exit with 1 after leaving characters out; anything else is a failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
  return vexa::testing::ReadFile(out_path);
}

std::vector<std::u32string> IconvEach(const std::string& from,
                                      const std::vector<std::string>& items) {
  std::string joined;
  // Items must not contain line feeds themselves, or they would split into extra lines.
  for (const std::string& item : items) joined += item + "\n";
  std::string output = Iconv(from, "UTF-32LE", joined);
  // Starts with one open line; each line feed opens the next one.
  std::vector<std::u32string> result(1);
  for (size_t i = 0; i + 4 <= output.size(); i += 4) {
    char32_t value = 0;
    // UTF-32LE puts the lowest byte first, so bytes are combined from the fourth down to the
    // first.
    for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(output[i + k]);
    if (value == U'\n') {
      result.emplace_back();
    } else {
      result.back().push_back(value);
    }
  }
  result.pop_back();  // after the last line feed
  EXPECT_EQ(result.size(), items.size()) << "iconv -f " << from << " lost or added lines";
  // Resizing keeps every index valid for callers even after a failed count.
  result.resize(items.size());
  return result;
}

}  // namespace vexa::textconv::testing
