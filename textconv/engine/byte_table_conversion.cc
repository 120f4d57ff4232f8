// The table-driven path of the conversion loop, for single-byte inputs such as TCVN3.
#include <array>
#include <string>

#include "textconv/engine/memory_byte_stream.h"
#include "textconv/engine/run_conversion.h"

namespace vexa::textconv {
namespace {

// What one input byte becomes in the output. Nothing any encoding writes for one character is
// longer than "&#65535;".
struct OutputBytes {
  uint8_t size = 0;
  uint8_t bytes[15] = {};
};

// Runs the input and output encodings once for each byte value. False if some byte gives more
// output than an entry holds.
bool BuildTable(Encoding& input, Encoding& output, const ConversionOptions& options,
                std::array<OutputBytes, 256>& table) {
  for (int b = 0; b < 256; ++b) {
    MemoryInByteStream one_byte(std::string(1, static_cast<char>(b)));
    CharCode code = kSkipCode;
    input.BeginInput();
    if (!input.ReadChar(one_byte, code) || code == kSkipCode) continue;
    MemoryOutByteStream written(sizeof table[b].bytes + 1, 16);
    output.BeginOutput();
    output.WriteChar(written, ApplyOptions(code, options));
    const std::string& bytes = written.contents();
    if (bytes.size() > sizeof table[b].bytes) return false;
    table[b].size = static_cast<uint8_t>(bytes.size());
    bytes.copy(reinterpret_cast<char*>(table[b].bytes), bytes.size());
  }
  return true;
}

}  // namespace

ConvertResult ConvertThroughByteTable(Encoding& input, Encoding& output, InByteStream& in,
                                      OutByteStream& out, const ConversionOptions& options) {
  std::array<OutputBytes, 256> table;
  if (!BuildTable(input, output, options, table)) {
    return RunCharacterLoop(input, output, in, out, options);
  }
  input.BeginInput();
  output.BeginOutput();
  const uint8_t* data = nullptr;
  while (size_t count = in.TakeBuffered(data)) {
    for (size_t i = 0; i < count; ++i) {
      const OutputBytes& entry = table[data[i]];
      out.PutBytes(entry.bytes, entry.size);
    }
  }
  // Writes fail for good once one has failed, so the stream's state is the last write's.
  bool flushed = out.Flush();
  return flushed ? kConvertOk : kWriteFailed;
}

}  // namespace vexa::textconv
