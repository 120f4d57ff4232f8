// The conversion loop: reads characters with one encoding, applies the case and strip options
// and writes them with another.
#pragma once

#include "textconv/engine/byte_stream.h"
#include "textconv/engine/conversion_options.h"
#include "textconv/engine/convert_result.h"
#include "textconv/engine/encoding.h"

namespace vexa::textconv {

// Converts the whole of `in` and flushes `out`. A failed write does not end the loop: the input
// is always read to its end. Gives kConvertOk, or kWriteFailed when any write (or the final
// flush) failed. Uses ConvertThroughByteTable when the encodings allow it, else
// RunCharacterLoop; both give the same bytes.
ConvertResult RunConversion(Encoding& input, Encoding& output, InByteStream& in, OutByteStream& out,
                            const ConversionOptions& options);

// The general loop: one ReadChar, the options and one WriteChar per character.
ConvertResult RunCharacterLoop(Encoding& input, Encoding& output, InByteStream& in,
                               OutByteStream& out, const ConversionOptions& options);

// For an input that reads one byte per character and an output that writes each character
// on its own: works out once what each of the 256 input bytes becomes, then copies those
// bytes for the whole input. REQUIRES: input.ReadsOneBytePerChar() and
// output.WritesCharsIndependently().
ConvertResult ConvertThroughByteTable(Encoding& input, Encoding& output, InByteStream& in,
                                      OutByteStream& out, const ConversionOptions& options);

// The character after the options' case and strip transforms.
CharCode ApplyOptions(CharCode code, const ConversionOptions& options);

}  // namespace vexa::textconv
