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
// flush) failed.
ConvertResult RunConversion(Encoding& input, Encoding& output, InByteStream& in, OutByteStream& out,
                            const ConversionOptions& options);

// The character after the options' case and strip transforms.
CharCode ApplyOptions(CharCode code, const ConversionOptions& options);

}  // namespace vexa::textconv
