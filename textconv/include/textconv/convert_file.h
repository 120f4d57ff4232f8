// The file driver: converts a whole file, or an open file, between two encodings of the
// registry.
#pragma once

#include <cstdio>

#include "textconv/engine/convert_result.h"
#include "textconv/engine/encoding_registry.h"

namespace vexa::textconv {

// Converts the open `input` into the open `output` (binary files; neither is closed). When the
// output encoding is UNICODE, the byte-order mark FF FE is written first. Gives kConvertOk,
// kUnknownEncoding (nothing written) or kWriteFailed.
ConvertResult ConvertStreams(EncodingRegistry& registry, int input_id, int output_id,
                             std::FILE* input, std::FILE* output);

// Converts the file `input_path` into `output_path`. A null input path means standard input; a
// null output path means standard output. A named output is written to a new file in the
// output's own folder (the part before the last '/' or '\') and put in place with one rename
// once the conversion has succeeded, so whatever fails, the old output (and so an input
// converted in place) is still there and no new file is left behind. A symbolic link as output
// has its target replaced; an output that is a device or a pipe is written to directly. The new
// file takes the access rights of the file it replaces.
// Gives kConvertOk, kUnknownEncoding, kInputOpenFailed, kTempFileFailed (no new file could be
// made, or it could not replace the output) or kWriteFailed.
ConvertResult ConvertFile(EncodingRegistry& registry, int input_id, int output_id,
                          const char* input_path, const char* output_path);

}  // namespace vexa::textconv
