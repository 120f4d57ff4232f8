// Result codes of a conversion. There is no code 1.
#pragma once

namespace vexa::textconv {

enum ConvertResult : int {
  kConvertOk = 0,        // the whole input was converted
  kUnknownEncoding = 2,  // no encoding for the input or the output id
  kInputOpenFailed = 3,  // the input file cannot be opened
  kTempFileFailed = 4,   // the new output file cannot be made or put in place
  kWriteFailed = 5,      // a write to the output failed during the conversion
};

}  // namespace vexa::textconv
