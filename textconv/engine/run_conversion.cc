/*
 * Drives a conversion. The input encoding's ReadChar yields codes, ApplyOptions changes their case
 * or strips their marks, and the output encoding's WriteChar writes them, unless the byte-table
 * route applies.
 */
#include "textconv/engine/run_conversion.h"

namespace vexa::textconv {

CharCode ApplyOptions(CharCode code, const ConversionOptions& options) {
  // lowerCase wins when both case options are set.
  if (options.lowerCase) {
    code = ToLowerCase(code);
  } else if (options.upperCase) {
    code = ToUpperCase(code);
  }
  if (options.stripMarks) code = StripMarks(code);
  return code;
}

ConvertResult RunConversion(Encoding& input, Encoding& output, InByteStream& in, OutByteStream& out,
                            const ConversionOptions& options) {
  if (input.ReadsOneBytePerChar() && output.WritesCharsIndependently()) {
    return ConvertThroughByteTable(input, output, in, out, options);
  }
  return RunCharacterLoop(input, output, in, out, options);
}

ConvertResult RunCharacterLoop(Encoding& input, Encoding& output, InByteStream& in,
                               OutByteStream& out, const ConversionOptions& options) {
  input.BeginInput();
  output.BeginOutput();
  bool transform = options.lowerCase || options.upperCase || options.stripMarks;
  bool last_write_ok = true;
  CharCode code = 0;
  while (!in.AtEnd() && input.ReadChar(in, code)) {
    // kSkipCode stands for bytes that read as nothing, such as a lone mark byte, and is never
    // written.
    if (code == kSkipCode) continue;
    if (transform) code = ApplyOptions(code, options);
    // Only the last write's result is kept; with no input at all, the outcome rests on Flush
    // alone.
    last_write_ok = output.WriteChar(out, code);
  }
  // Buffered bytes reach the file only now; a failure here is a failed write as well.
  bool flushed = out.Flush();
  return last_write_ok && flushed ? kConvertOk : kWriteFailed;
}

}  // namespace vexa::textconv
