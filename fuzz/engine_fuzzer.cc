// Feeds arbitrary bytes to every input encoding and writes what is read through every output
// encoding, under AddressSanitizer and UndefinedBehaviorSanitizer.
//
// Input layout: byte 0 picks the input encoding, byte 1 the options (one bit each), the rest is
// the text. Besides memory and undefined-behaviour faults it checks that each conversion reads
// its whole input and succeeds, and that UTF-8 written by the engine reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "textconv/engine/encoding_registry.h"
#include "textconv/engine/memory_byte_stream.h"
#include "textconv/engine/run_conversion.h"

namespace {

using namespace vexa::textconv;

constexpr int kIds[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 20, 21, 22, 23, 24, 40, 41, 42};

std::string Convert(EncodingRegistry& registry, int from, int to, const std::string& text) {
  MemoryInByteStream in(text);
  MemoryOutByteStream out;
  ConvertResult result = RunConversion(*registry.GetEncoding(from), *registry.GetEncoding(to), in,
                                       out, registry.options());
  if (result != kConvertOk || !in.AtEnd()) __builtin_trap();
  return out.contents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static EncodingRegistry registry;
  int from = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
  ConversionOptions& options = registry.options();
  options.suppressEscapes = (data[1] & 1) != 0;
  options.keepAddresses = (data[1] & 2) == 0;
  options.upperCase = (data[1] & 4) != 0;
  options.lowerCase = (data[1] & 8) != 0;
  options.stripMarks = (data[1] & 16) != 0;
  std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  for (int to : kIds) {
    std::string converted = Convert(registry, from, to, text);
    if (to == kUtf8Id) {
      ConversionOptions saved = options;
      options = ConversionOptions{};
      if (Convert(registry, kUtf8Id, kUtf8Id, converted) != converted) __builtin_trap();
      options = saved;
    }
  }
  return 0;
}
